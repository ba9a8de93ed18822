/*
 * Runs a modal Qt file dialog from classic constructor arguments and keeps the outcome for the
 * getters. The constructor turns its texts into QStrings; each DoModal call then builds a new
 * QFileDialog, sets it up, shows it and stores the chosen paths and the filter number. Both
 * results are emptied before the dialog appears, so a cancelled run leaves nothing of an earlier
 * one behind.
 */
#include "toolkit/CFileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "toolkit/CDialog.h"
#include "toolkit/Constants.h"
#include "toolkit/ControlFactory.h"
#include "toolkit/Windows1252.h"

namespace {

// "Texte (*.txt)|*.txt|Alle (*.*)|*.*||" as Qt's name filters "Texte (*.txt)", "Alle (*.*)".
QStringList ToNameFilters(const QString& filter) {
    // The example above splits into six parts, the last two empty; that empty pair ends the loop.
    // A last part without a partner is ignored.
    const QStringList parts = filter.split(u'|');
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) {
            break;
        }
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // Qt reads the patterns from the parentheses, so a description without any gets them
        // added: "Bilder|*.png;*.jpg" becomes "Bilder (*.png *.jpg)".
        nameFilters.append(parts[i].contains(u'(') ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return nameFilters;
}

// A name given as bytes of the system's file-name encoding; empty for none.
QString FileName(const char* name) {
    return name != nullptr ? QFile::decodeName(name) : QString();
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, const char* defExt, const char* fileName, unsigned flags,
                         const char* filter, CDialog* parent)
    : m_openFileDialog(openFileDialog), m_defExt(FileName(defExt)), m_fileName(FileName(fileName)),
      m_filter(filter != nullptr ? FromWindows1252(filter) : QString()), m_pParent(parent),
      m_multiple((flags & OFN_ALLOWMULTISELECT) != 0) {}

int CFileDialog::DoModal() {
    QWidget* owner = m_pParent != nullptr && m_pParent->Widget() != nullptr ? m_pParent->Widget()
                                                                            : QApplication::activeModalWidget();
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("CFileDialog"));
    // Qt's own dialog is built from widgets, which the search for item views further down relies
    // on.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(m_openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!m_defExt.isEmpty()) {
        dialog.setDefaultSuffix(m_defExt);
    }
    const QStringList nameFilters = m_filter.isEmpty() ? QStringList() : ToNameFilters(m_filter);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
    }
    // Qt would reopen the folder any earlier file dialog of the process was left in.
    dialog.setDirectory(m_initialDir.isEmpty() ? QDir::currentPath() : m_initialDir);
    if (!m_fileName.isEmpty()) {
        // Comes after setDirectory because an absolute name moves the dialog to that name's own
        // folder, which a later setDirectory would undo.
        dialog.selectFile(m_fileName);
    }
    if (m_multiple) {
        // Any name may still be typed (a missing one too), and the lists take several files.
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
    control_factory::NameGrips(dialog);
    m_pathNames.clear();
    m_filterIndex = 0;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    m_pathNames = m_multiple ? dialog.selectedFiles() : QStringList{dialog.selectedFiles().constFirst()};
    // Without filters indexOf gives -1 and the result is 0; a match at position 1 gives 2.
    m_filterIndex = static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())) + 1;
    return IDOK;
}
