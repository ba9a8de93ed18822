#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "codepage/FileLimits.h"
#include "core/AnalysisHost.h"
#include "core/Corpus.h"
#include "core/FullFormLexicon.h"
#include "core/Lexicon.h"
#include "toolkit/CDialog.h"
#include "toolkit/CFile.h"

// The main window "Linguistik Tool": one large edit field for the text, "&Laden" to fill it from a
// file (or a file dropped onto the window), "&Statistik" to analyse it and "&Ende" to end the program.
// "Entscheidungen &merken" lets analyses settle words on the decisions of the own lexicon (m_memory), which lives in
// a file of the user's data folder and is written after every run that remembered; "&Grundwortschatz" adds the
// shipped lexicon below it; "Lexikon la&den..." imports a file into it, "Lexikon s&peichern..." exports it. "Letzte
// &Analyse" opens the statistics of the last analysis of the text again. A line under the buttons says what is in
// use.
class CStatistik;
class FileChoice;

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
    // "Entscheidungen merken": 1 checked. Off at the very first start; the state the user chose is kept in the
    // settings and comes back at the next start.
    std::int32_t m_bRemember = 0;
    // The own lexicon: what the analyses remember while m_bRemember is on, and what the lexicon buttons import
    // and export. Read from m_strOwnLexicon when the window is made, written there after every run that
    // remembered, on every import and on quit.
    Lexicon m_memory;
    QString m_strOwnLexicon;
    // Whether the shipped Grundwortschatz (m_strBasicLexicon, see BasicLexiconPath) is in use below the own
    // lexicon while remembering: 1 yes. Kept in the settings like m_bRemember.
    std::int32_t m_bBasicLexicon = 0;
    QString m_strBasicLexicon;
    // "Wortschatz": 1 checked, the shipped full-form lexicon is used as a layer of every analysis. Off at the very
    // first start; the state the user chose is kept in the settings and comes back at the next start.
    std::int32_t m_bWortschatz = 0;
    // The Wortschatz file (see WortschatzPath), read at the first analysis that uses it.
    QString m_strWortschatz;
    // The files to load once the window is open, as "&Laden" does (the program's command line); empty for none.
    QStringList m_startFiles;

    // Where the Grundwortschatz is: share/tarnik/grundwortschatz.tsv beside the program's bin folder (an
    // installation) or below the program's own folder (the build tree); the first of them when neither exists.
    static QString BasicLexiconPath();
    // Where the Wortschatz is: share/tarnik/wortschatz.tsv.gz, found as the Grundwortschatz is.
    static QString WortschatzPath();

    // Loads the file at `path` into the edit field, as "&Laden" does after its file dialog; on failure
    // shows a German message naming the file and leaves the text as it was. Used for dropped files.
    void LoadFile(const QString& path);
    // Loads the files at `paths` in their order: one as LoadFile does; several as a corpus, whole or not at all (a
    // file that cannot be read is named in a German message, and the text stays as it was). The window then lists
    // them and shows the first one's text; "&Statistik" analyses them all as one text.
    void LoadFiles(const QStringList& paths);

    // Imports the lexicon file at `path` into m_memory (where both hold a record, the file's wins), stores the own
    // lexicon and turns remembering on; a file that cannot be read or does not fit the format is refused whole with
    // a German message naming it (and the line), and m_memory stays as it was. Returns true when it was imported.
    bool LoadLexicon(const QString& path);
    // Writes m_memory to `path`, whole or not at all: an existing file is replaced only once everything is
    // written, and a read-only file is not replaced. A failure shows a German message naming the file and the
    // reason. Returns true when the file was written.
    bool SaveLexicon(const QString& path);

    // Writes m_memory to m_strOwnLexicon when it changed since it was last written; a failure shows a German
    // message naming the file and the reason. Returns true when nothing is left unwritten.
    bool StoreOwnLexicon();

protected:
    bool OnInitDialog() override;
    // Ending the program stores the own lexicon first; if that fails, the user is asked whether to end all the same.
    void OnCancel() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    // Files dropped onto the window load as through "&Laden", several as a corpus in the order dropped.
    void OnDropFiles(const QStringList& paths) override;

    void OnLaden();
    void OnStatistik();
    void OnLexikonLaden();
    void OnLexikonSpeichern();
    // Puts the Grundwortschatz in use (and remembering on), or, when it is in use, out of use after asking.
    void OnGrundwortschatz();
    // "Le&xikon...": the own decisions in the window "Lexikon", where every change is stored at once.
    void OnLexikon();
    // "Letzte &Analyse": the statistics of the last completed analysis, by running it again with its answers.
    void OnLetzteAnalyse();
    // The text changed: "Letzte Analyse" is offered only for the text of the last analysis.
    void OnTextChanged();
    // The file `index` of the corpus was chosen: what the field holds goes to the file shown so far, and the field
    // shows the chosen one.
    void OnFileChosen(int index);
    // The shipped lexicons below the own one for the next analysis; empty after a German message when the
    // Grundwortschatz is in use but cannot be read.
    std::optional<std::vector<const Lexicon*>> ShippedForRun();
    // The line of what is in use: "Gemerkt: 1.234 Wortformen · Grundwortschatz · Wortschatz".
    void ShowInUse();
    // Keeps the state of the check boxes and of the Grundwortschatz in the settings.
    void KeepSettings();
    // The check box "Wortschatz" changed: its state goes into the settings at once.
    void OnWortschatz();
    // The Wortschatz for the next analysis: nullptr while the check box is off; read once, and when it cannot be
    // read, nullptr after a German message naming the file.
    const FullFormLexicon* WortschatzForRun();

private:
    // The analysis "Letzte Analyse" shows again: its text, its answers, and what it remembered at its start.
    struct LastAnalysis {
        std::string text;                   // a corpus' files joined
        std::vector<corpus::Part> parts;    // a corpus' files in `text`; empty for one text
        std::vector<std::string> fileNames; // their names
        int characters = 0;                 // the text field's characters then (a line break counts one)
        std::vector<Decision> answers;
        std::optional<Lexicon> memoryAtStart; // std::nullopt: it did not remember
        bool basicLexicon = false;
        bool wortschatz = false;
    };

    // The whole content of `file`, or std::nullopt with a German reason in `*error` when a read fails or the
    // content grows beyond `limit` bytes (a device such as /dev/zero never ends).
    static std::optional<std::string> ReadWhole(CFile& file, qint64 limit, QString* error);
    // The text of the file at `path`, or std::nullopt after a German message naming the file.
    std::optional<QString> ReadText(const QString& path);
    // What the next analysis reads: the field's bytes (taken by the data exchange), or with a corpus its files
    // joined, the shown one as the field holds it (`shownBytes`).
    corpus::Joined Analysed(const std::string& shownBytes) const;
    // Whether the next analysis would read the text of the last one, the shown file as `shownBytes`. With a corpus,
    // the shown file is compared first, so that typing in it costs no more than in a single text.
    bool SameAsLast(const std::string& shownBytes) const;
    // The names of the corpus' files (Windows-1252), empty for one text.
    std::vector<std::string> FileNames() const;

    // The byte that stands in the analysed text for a character Windows-1252 cannot hold: it separates words and,
    // unlike '?', does not end a sentence.
    static constexpr char kUnmappableSeparator = ' ';

    // A file of a corpus: its name and its text as the field gives it back.
    struct CorpusFile {
        QString name;
        QString text;
    };

    FileOpener m_openFile;
    std::optional<Lexicon> m_basicLexicon; // the Grundwortschatz, once read
    bool m_bOwnChanged = false;            // m_memory holds more than m_strOwnLexicon
    bool m_bOwnWritable = true;            // false: m_strOwnLexicon is a file that could not be read nor kept aside
    QString m_strOwnProblem;               // what reading the own lexicon said, shown when the window opens
    std::optional<LastAnalysis> m_last;
    std::optional<FullFormLexicon> m_wortschatz; // once read, for the rest of the session
    QString m_strSourceName; // the name of the last file loaded, for the title of a printout; empty: none loaded
    QString m_strLastFolder;
    std::vector<CorpusFile> m_files; // two or more while a corpus is loaded, else none
    int m_shownFile = 0;             // of m_files, the one in the field
    QPointer<FileChoice>
        m_fileChoice; // of the last file loaded, where the file dialog opens next; empty: the working folder
};
