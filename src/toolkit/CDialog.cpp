#include "toolkit/CDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QUrl>

#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/DialogTemplate.h"

namespace {

using Kind = ControlTemplate::Kind;

// The text a control draws: "&x" shows as "x", "&&" as "&".
QString WithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text.at(i));
    }
    return shown;
}

// Pixels per dialog unit.
struct DialogUnits {
    double x = 1.0;
    double y = 1.0;
};

// The units of `font`: a quarter of the average width of the Latin letters, an eighth of the line height.
DialogUnits BaseUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double averageWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    return {averageWidth / 4.0, metrics.height() / 8.0};
}

// The width a control needs to show its whole text without clipping; 0 for controls without text.
int RequiredWidth(const QWidget* widget, const ControlTemplate& control) {
    switch (control.kind) {
    case Kind::Label:
    case Kind::Radio:
        return widget->sizeHint().width();
    case Kind::PushButton:
    case Kind::DefPushButton: {
        const auto* button = static_cast<const QPushButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        option.rect = QRect(0, 0, 1000, 100);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int inset = option.rect.width() - contents.width();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const double text = QFontMetricsF(button->font()).horizontalAdvance(WithoutMnemonic(control.text));
        return static_cast<int>(std::ceil(text)) + inset + margin;
    }
    case Kind::Edit:
    case Kind::ListView:
        return 0;
    }
    return 0;
}

int RequiredHeight(const QWidget* widget, const ControlTemplate& control) {
    return control.kind == Kind::Label || control.kind == Kind::Radio ? widget->sizeHint().height() : 0;
}

int ToPixels(int dialogUnits, double pixelsPerUnit) {
    return static_cast<int>(std::lround(dialogUnits * pixelsPerUnit));
}

} // namespace

// The Qt window of a CDialog: the controls of the template, with keyboard and close handling that routes every
// command to the CDialog's OnCommand.
class CDialog::Window : public QDialog {
public:
    Window(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner)
        : QDialog(owner, WindowFlags(dialogTemplate)), m_dialog(dialog) {
        setObjectName(QStringLiteral("dialog_%1").arg(dialogTemplate.id));
        setWindowTitle(dialogTemplate.caption);
        setWindowModality(Qt::ApplicationModal);
        setSizeGripEnabled(false);
        BuildControls(dialogTemplate);
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        QObject::connect(help, &QShortcut::activated, this, [this] { Route(ID_HELP); });
    }

    void Route(int id) { m_dialog.OnCommand(id); }

    // Ends the modal loop with `result`; during OnInitDialog only remembers it, since the loop has not started.
    void End(int result) {
        m_ended = true;
        m_result = result;
        if (!m_initializing) {
            done(result);
        }
    }

    // Runs the modal loop unless OnInitDialog already ended the dialog.
    int Run(bool focusFirstTabStop) {
        if (m_ended) {
            return m_result;
        }
        if (focusFirstTabStop) {
            FocusFirstTabStop();
        }
        return exec();
    }

    // Takes drops of local files on the window and every control (an edit would otherwise insert the file's URL).
    void AcceptFiles(bool accept) {
        m_acceptFiles = accept;
        setAcceptDrops(accept);
        for (QWidget* child : findChildren<QWidget*>()) {
            if (accept) {
                child->installEventFilter(this);
            }
        }
    }

    bool m_initializing = true;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (m_acceptFiles && !LocalFiles(event->mimeData()).isEmpty()) {
            event->acceptProposedAction();
        }
    }

    void dropEvent(QDropEvent* event) override {
        const QStringList paths = m_acceptFiles ? LocalFiles(event->mimeData()) : QStringList();
        if (!paths.isEmpty()) {
            event->acceptProposedAction();
            m_dialog.OnDropFiles(paths);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            RouteEnter();
        } else if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            Route(IDCANCEL);
        } else {
            QDialog::keyPressEvent(event);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box, Alt+F4 and close() are the Cancel command; the handler decides whether the window ends.
        event->ignore();
        Route(IDCANCEL);
    }

    void reject() override { Route(IDCANCEL); }
    void accept() override { Route(IDOK); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Alt and a button's letter clicks it at once: Qt would click it a moment later, after keys typed
        // meanwhile (Alt+V then Enter would confirm before the class is checked).
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button != nullptr && !static_cast<QShortcutEvent*>(event)->isAmbiguous() && button->isEnabled()) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
        if (m_acceptFiles && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                              event->type() == QEvent::Drop)) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = LocalFiles(drop->mimeData());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                if (event->type() == QEvent::Drop) {
                    m_dialog.OnDropFiles(paths);
                }
                return true;
            }
        }
        // A multi-line edit that does not want Enter leaves it to the dialog.
        if (event->type() == QEvent::KeyPress && m_noReturnEdits.contains(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                RouteEnter();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    static Qt::WindowFlags WindowFlags(const DialogTemplate& dialogTemplate) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dialogTemplate.closeBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        return flags;
    }

    // Enter gives the focused push button's command, else the default push button's, else IDOK.
    void RouteEnter() {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            Route(focused->objectName().toInt());
            return;
        }
        if (m_defaultButton && m_defaultButton->isEnabled()) {
            Route(m_defaultButton->objectName().toInt());
            return;
        }
        Route(IDOK);
    }

    static QStringList LocalFiles(const QMimeData* data) {
        QStringList paths;
        if (data != nullptr) {
            for (const QUrl& url : data->urls()) {
                if (url.isLocalFile()) {
                    paths.append(url.toLocalFile());
                }
            }
        }
        return paths;
    }

    void FocusFirstTabStop() {
        for (QWidget* control : m_tabStops) {
            if (control->isEnabled()) {
                control->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    QWidget* CreateControl(const ControlTemplate& control, QButtonGroup*& radioGroup) {
        const Qt::FocusPolicy focus = control.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
        const int id = control.id;
        if (control.kind != Kind::Radio) {
            radioGroup = nullptr;
        }
        switch (control.kind) {
        case Kind::PushButton:
        case Kind::DefPushButton: {
            auto* button = new QPushButton(control.text, this);
            button->installEventFilter(this);
            button->setAutoDefault(true);
            if (control.kind == Kind::DefPushButton) {
                button->setDefault(true);
                m_defaultButton = button;
            }
            button->setFocusPolicy(focus);
            QObject::connect(button, &QPushButton::clicked, this, [this, id] { Route(id); });
            return button;
        }
        case Kind::Radio: {
            // The group makes the buttons exclusive; auto-exclusivity stays on because assistive technology
            // tells radio buttons from check boxes by it.
            auto* radio = new QRadioButton(control.text, this);
            radio->installEventFilter(this);
            if (radioGroup == nullptr || control.group) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            radio->setFocusPolicy(focus);
            QObject::connect(radio, &QRadioButton::clicked, this, [this, id] { Route(id); });
            return radio;
        }
        case Kind::Label: {
            auto* label = new QLabel(control.text, this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(false);
            return label;
        }
        case Kind::Edit:
            return control.multiLine ? CreateMultiLineEdit(control, focus) : CreateLineEdit(control, focus);
        case Kind::ListView:
            return CreateListView(control, focus);
        }
        return nullptr;
    }

    QWidget* CreateLineEdit(const ControlTemplate& control, Qt::FocusPolicy focus) {
        auto* edit = new QLineEdit(this);
        edit->setFrame(control.border);
        edit->setReadOnly(control.readOnly);
        edit->setFocusPolicy(focus);
        if (control.readOnly) {
            // A field the user cannot change looks like the window around it, not like an input field.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        return edit;
    }

    QWidget* CreateMultiLineEdit(const ControlTemplate& control, Qt::FocusPolicy focus) {
        auto* edit = new QPlainTextEdit(this);
        edit->setLineWrapMode(control.noWrap || control.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(control.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(control.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setFrameShape(control.border ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->setReadOnly(control.readOnly);
        edit->setTabChangesFocus(true);
        edit->setFocusPolicy(focus);
        if (!control.wantReturn) {
            edit->installEventFilter(this);
            m_noReturnEdits.append(edit);
        }
        return edit;
    }

    QWidget* CreateListView(const ControlTemplate& control, Qt::FocusPolicy focus) {
        auto* view = new QTableView(this);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSortingEnabled(false);
        view->setTabKeyNavigation(false);
        view->setShowGrid(false);
        view->setWordWrap(false);
        view->setCornerButtonEnabled(false);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
        view->horizontalHeader()->setSectionsClickable(false);
        view->horizontalHeader()->setSectionsMovable(false);
        view->horizontalHeader()->setHighlightSections(false);
        view->setFrameShape(control.border ? QFrame::StyledPanel : QFrame::NoFrame);
        view->setFocusPolicy(focus);
        return view;
    }

    void BuildControls(const DialogTemplate& dialogTemplate) {
        std::vector<QWidget*> widgets;
        widgets.reserve(dialogTemplate.controls.size());
        QButtonGroup* radioGroup = nullptr;
        for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
            const ControlTemplate& control = dialogTemplate.controls[i];
            QWidget* widget = CreateControl(control, radioGroup);
            if (control.kind == Kind::Label) {
                widget->setObjectName(control.buddy >= 0 ? QStringLiteral("label_%1").arg(control.buddy)
                                                         : QStringLiteral("label_%1").arg(i));
            } else {
                widget->setObjectName(QString::number(control.id));
            }
            if (!control.accessibleName.isEmpty()) {
                widget->setAccessibleName(control.accessibleName);
            }
            if (control.kind != Kind::Label) {
                m_tabStops.push_back(widget);
            }
            widgets.push_back(widget);
        }
        LinkLabels(dialogTemplate, widgets);
        OrderTabs();
        Place(dialogTemplate, widgets);
    }

    void LinkLabels(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const ControlTemplate& control = dialogTemplate.controls[i];
            if (control.kind == Kind::Label && control.buddy >= 0) {
                if (QWidget* buddy = findChild<QWidget*>(QString::number(control.buddy), Qt::FindDirectChildrenOnly)) {
                    static_cast<QLabel*>(widgets[i])->setBuddy(buddy);
                }
            }
        }
    }

    // Tab order is template order; m_tabStops then holds only the controls Tab reaches.
    void OrderTabs() {
        for (std::size_t i = 1; i < m_tabStops.size(); ++i) {
            QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
        }
        std::erase_if(m_tabStops, [](const QWidget* widget) { return !(widget->focusPolicy() & Qt::TabFocus); });
    }

    // Lays the controls out in dialog units of the window's font, widened uniformly where a text would not fit.
    void Place(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
        DialogUnits units = BaseUnits(font());
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const ControlTemplate& control = dialogTemplate.controls[i];
            units.x = std::max(units.x, RequiredWidth(widgets[i], control) / static_cast<double>(control.width));
            units.y = std::max(units.y, RequiredHeight(widgets[i], control) / static_cast<double>(control.height));
        }
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const ControlTemplate& control = dialogTemplate.controls[i];
            widgets[i]->setGeometry(ToPixels(control.x, units.x), ToPixels(control.y, units.y),
                                    ToPixels(control.width, units.x), ToPixels(control.height, units.y));
        }
        CentreLabelsOnTheirFields(dialogTemplate, widgets);
        setFixedSize(ToPixels(dialogTemplate.width, units.x), ToPixels(dialogTemplate.height, units.y));
    }

    // A label beside its field (their rows overlap) sits on the field's middle line, so that the label's
    // text and the field's text share a baseline whatever the font.
    static void CentreLabelsOnTheirFields(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (dialogTemplate.controls[i].kind != Kind::Label) {
                continue;
            }
            const QWidget* field = static_cast<const QLabel*>(widgets[i])->buddy();
            QRect label = widgets[i]->geometry();
            if (field == nullptr || label.top() > field->geometry().bottom() ||
                label.bottom() < field->geometry().top()) {
                continue;
            }
            label.moveTop(field->geometry().center().y() - label.height() / 2);
            widgets[i]->setGeometry(label);
        }
    }

    CDialog& m_dialog;
    QPushButton* m_defaultButton = nullptr;
    std::vector<QWidget*> m_tabStops; // in tab order
    QList<QObject*> m_noReturnEdits;  // multi-line edits that leave Enter to the dialog
    bool m_acceptFiles = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
};

CDialog::CDialog(int templateId, CDialog* parent) : m_templateId(templateId), m_pParent(parent) {}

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
    const bool focusFirstTabStop = OnInitDialog();
    m_window->m_initializing = false;
    const int result = m_window->Run(focusFirstTabStop);
    m_window.reset();
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_window) {
        m_window->End(result);
    }
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (!m_window) {
        return false;
    }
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
    return m_window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QDialog* CDialog::Widget() const {
    return m_window.get();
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
