#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QIcon>
#include <QString>

#include "codepage/FileLimits.h"
#include "core/FullFormLexicon.h"
#include "core/Lexicon.h"
#include "toolkit/CDialog.h"
#include "toolkit/CFile.h"

// The main window "Linguistik Tool": one large edit field for the text, "&Laden" to fill it from a
// file (or a file dropped onto the window), "&Statistik" to analyse it and "&Ende" to end the program.
// "Entscheidungen &merken" lets later analyses settle words on earlier decisions (see m_memory);
// "Lexikon la&den...", "Lexikon s&peichern..." and "&Grundwortschatz" load and save what is remembered.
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
    std::int32_t m_bRemember = 0; // "Entscheidungen merken": 1 checked; off at every start, stored nowhere
    // What the analyses of this session remember while m_bRemember is on, and what the lexicon buttons load
    // and save. It lives as long as the window, so it carries over from one analysis to the next.
    Lexicon m_memory;
    // The shipped Grundwortschatz that "&Grundwortschatz" loads (see BasicLexiconPath).
    QString m_strBasicLexicon;
    // "Wortschatz": 1 checked, the shipped full-form lexicon is used as a layer of every analysis. Off at the very
    // first start; the state the user chose is kept in the settings and comes back at the next start.
    std::int32_t m_bWortschatz = 0;
    // The Wortschatz file (see WortschatzPath), read at the first analysis that uses it.
    QString m_strWortschatz;
    // A file to load once the window is open, as "&Laden" does (the program's command line); empty for none.
    QString m_strStartFile;

    // Where the Grundwortschatz is: share/tarnik/grundwortschatz.tsv beside the program's bin folder (an
    // installation) or below the program's own folder (the build tree); the first of them when neither exists.
    static QString BasicLexiconPath();
    // Where the Wortschatz is: share/tarnik/wortschatz.tsv.gz, found as the Grundwortschatz is.
    static QString WortschatzPath();

    // Loads the file at `path` into the edit field, as "&Laden" does after its file dialog; on failure
    // shows a German message naming the file and leaves the text as it was. Used for dropped files.
    void LoadFile(const QString& path);

    // Adds the lexicon file at `path` to m_memory and turns remembering on; a file that cannot be read or
    // does not fit the format is refused whole with a German message naming it (and the line), and
    // m_memory stays as it was. Returns true when the file was loaded.
    bool LoadLexicon(const QString& path);
    // Writes m_memory to `path`, whole or not at all: an existing file is replaced only once everything is
    // written, and a read-only file is not replaced. A failure shows a German message naming the file and the
    // reason. Returns true when the file was written.
    bool SaveLexicon(const QString& path);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    // A file dropped onto the window loads as through "&Laden"; of several, the first.
    void OnDropFiles(const QStringList& paths) override;

    void OnLaden();
    void OnStatistik();
    void OnLexikonLaden();
    void OnLexikonSpeichern();
    void OnGrundwortschatz();
    // The check box "Wortschatz" changed: its state goes into the settings at once.
    void OnWortschatz();
    // The Wortschatz for the next analysis: nullptr while the check box is off; read once, and when it cannot be
    // read, nullptr after a German message naming the file.
    const FullFormLexicon* WortschatzForRun();

private:
    FileOpener m_openFile;
    std::optional<FullFormLexicon> m_wortschatz; // once read, for the rest of the session
    QString m_strSourceName; // the name of the last file loaded, for the title of a printout; empty: none loaded
    QString m_strLastFolder; // of the last file loaded, where the file dialog opens next; empty: the working folder
};
