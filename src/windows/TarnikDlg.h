#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QIcon>
#include <QString>

#include "codepage/FileLimits.h"
#include "toolkit/CDialog.h"
#include "toolkit/CFile.h"

// The main window "Linguistik Tool": one large edit field for the text, "&Laden" to fill it from a
// file (or a file dropped onto the window), "&Statistik" to analyse it and "&Ende" to end the program.
class CTarnikDlg : public CDialog {
public:
    // Opens the file at `path` for OnLaden; returns nullptr and sets `*error` to a German reason when it
    // cannot. The default opens the file on disk; tests pass their own to fail on purpose.
    using FileOpener = std::function<std::unique_ptr<CFile>(const QString& path, QString* error)>;

    // Files larger than this are refused before any of them is read, so the program never runs out of
    // memory on a huge file; the edit field stays usable up to this size.
    static constexpr qint64 kMaxFileSize = file_limits::kMaxFileSize;

    explicit CTarnikDlg(CDialog* pParent = nullptr, FileOpener openFile = {});

    QString m_strText;          // the whole text of the edit field, as loaded or typed
    std::string m_strTextBytes; // m_strText as the analysis reads it (Windows-1252), taken by the data exchange
    QIcon m_hIcon;

    // Loads the file at `path` into the edit field, as "&Laden" does after its file dialog; on failure
    // shows a German message naming the file and leaves the text as it was. Used for dropped files.
    void LoadFile(const QString& path);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    // A file dropped onto the window loads as through "&Laden"; of several, the first.
    void OnDropFiles(const QStringList& paths) override;

    void OnLaden();
    void OnStatistik();

private:
    FileOpener m_openFile;
    QString m_strLastFolder; // of the last file loaded, where the file dialog opens next; empty: the working folder
};
