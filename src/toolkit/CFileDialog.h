#pragma once

#include <QString>
#include <QStringList>

class CDialog;

// The file dialog for choosing a file to open: Qt's own (not the desktop's) dialog, so it speaks German through Qt's
// translations and can be driven by tests and read by assistive technology. It does not insist that the named file
// exists: typing the name of a missing file also ends it with IDOK. Its objectName is "CFileDialog".
class CFileDialog {
public:
    // `openFileDialog` true = open, false = save. `defExt` (without dot) is appended to a typed name without
    // extension; `fileName` is the initial name (both in the system's file-name encoding, as QFile maps names);
    // of the `flags` (OFN_...) only OFN_ALLOWMULTISELECT counts: several files may then be chosen at once; `filter`
    // uses the classic form "Texte (*.txt)|*.txt|Alle Dateien (*.*)|*.*||" in Windows-1252, its first entry chosen at
    // the start. Null pointers mean none. `parent` owns the window while it is open; with none, the active modal window
    // does.
    explicit CFileDialog(bool openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
                         unsigned flags = 0, const char* filter = nullptr, CDialog* parent = nullptr);

    // The folder the dialog opens in; empty (the default) is the working folder, whatever folder an earlier file
    // dialog was left in.
    void SetInitialDir(const QString& folder) { m_initialDir = folder; }

    // Shows the dialog application-modal; IDOK when a file was chosen or named, else IDCANCEL.
    int DoModal();

    // The chosen file's absolute path after DoModal returned IDOK, else empty. A path is not Windows-1252 text and
    // stays a QString.
    QString GetPathName() const { return m_pathNames.value(0); }
    // Every chosen file's absolute path after DoModal returned IDOK (one unless OFN_ALLOWMULTISELECT), else none.
    QStringList GetPathNames() const { return m_pathNames; }

    // The filter chosen when DoModal returned IDOK: 1 for the first pair of `filter`, 2 for the second, ...; 0 without
    // a filter.
    int GetFilterIndex() const { return m_filterIndex; }

private:
    bool m_openFileDialog;
    QString m_defExt;
    QString m_fileName;
    QString m_filter;
    QString m_initialDir;
    CDialog* m_pParent;
    bool m_multiple;
    QStringList m_pathNames;
    int m_filterIndex = 0;
};
