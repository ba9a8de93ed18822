/*
 * Runs a modal dialog whose Qt window lives only for the length of DoModal. The window sends
 * commands to OnCommand, which calls the virtual handlers; these end the loop through EndDialog.
 * Methods that need the window check for it first, while the icon and the drop setting are also
 * kept here for the next window.
 */
#include "toolkit/CDialog.h"

#include <memory>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "toolkit/CDialogWindow.h"
#include "toolkit/DataExchange.h"
#include "toolkit/DialogTemplate.h"

CDialog::CDialog(int templateId, CDialog* parent) : m_templateId(templateId), m_pParent(parent) {}

// Defined here, where Window is a complete type, as the unique_ptr needs to delete it.
CDialog::~CDialog() = default;

int CDialog::DoModal() {
    const std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(m_templateId);
    if (!dialogTemplate) {
        return -1;
    }
    QWidget* owner = m_pParent != nullptr && m_pParent->Widget() != nullptr ? m_pParent->Widget()
                                                                            : QApplication::activeModalWidget();
    m_window = std::make_unique<Window>(*this, *dialogTemplate, owner);
    if (!m_icon.isNull()) {
        m_window->setWindowIcon(m_icon);
    }
    m_window->AcceptFiles(m_acceptFiles);
    // m_window is already set, so the handler can reach the controls. Until m_initializing is
    // cleared, EndDialog only records its result, and Run then returns that without showing the
    // window.
    const bool focusFirstTabStop = OnInitDialog();
    m_window->m_initializing = false;
    const int result = m_window->Run(focusFirstTabStop);
    m_window.reset();
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_window) {
        // The window itself is destroyed only in DoModal, after the loop has returned.
        m_window->End(result);
    }
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (!m_window) {
        return false;
    }
    // While this is set, text changes do not reach OnEditChange; the former value returns on every
    // way out, so a nested call does not clear it early.
    const QScopedValueRollback exchanging(m_window->Exchanging(), true);
    CDataExchange exchange;
    exchange.m_bSaveAndValidate = saveAndValidate;
    exchange.m_pDlgWnd = this;
    DoDataExchange(&exchange);
    return !exchange.m_bFailed;
}

QWidget* CDialog::GetDlgItem(int id) const {
    if (!m_window || id < 0) {
        return nullptr;
    }
    // Controls carry their id as object name. Deeper levels are left out because a message box
    // owned by this window has buttons named "1", "6" or "7" too.
    return m_window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* control = GetDlgItem(id)) {
        control->setEnabled(enable);
    }
}

QDialog* CDialog::Widget() const {
    return m_window.get();
}

void CDialog::AddShortcut(const QKeySequence& keys, int id) {
    if (m_window) {
        m_window->AddShortcut(keys, id);
    }
}

void CDialog::SetIcon(const QIcon& icon, bool /*big*/) {
    m_icon = icon;
    if (m_window) {
        m_window->setWindowIcon(icon);
    }
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A failed exchange leaves the dialog open for the user to correct the entry.
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp() {}

void CDialog::DragAcceptFiles(bool accept) {
    m_acceptFiles = accept;
    if (m_window) {
        m_window->AcceptFiles(accept);
    }
}

void CDialog::GotoDlgCtrl(int id) {
    QWidget* control = GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    control->setFocus(Qt::ShortcutFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
}

void CDialog::OnEditChange(int /*id*/) {}

void CDialog::OnDropFiles(const QStringList& /*paths*/) {}

bool CDialog::OnCommand(int id) {
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    case ID_HELP:
        OnHelp();
        return true;
    default:
        return false;
    }
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}
