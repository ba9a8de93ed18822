/*
 * Runs the main window: it loads text into the edit field, hands it to a CStatistik together with
 * the memory and word lists in use, and keeps the last completed run so that it can be shown
 * again. Loading sets the members and then fills the controls; OnStatistik goes the other way,
 * taking the controls into the members before it analyses. What a run learns goes into m_memory,
 * which StoreOwnLexicon saves after the run and again on closing. m_last ties the parts together:
 * OnStatistik fills it, OnLetzteAnalyse replays it, and OnTextChanged offers it only while the
 * text still matches.
 */
#include "windows/TarnikDlg.h"

#include <optional>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextDocument>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/CWaitCursor.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/FileText.h"
#include "toolkit/HelpWindow.h"
#include "toolkit/SaveFile.h"
#include "toolkit/Windows1252.h"
#include "windows/FileChoice.h"
#include "windows/HelpTexts.h"
#include "windows/OwnLexicon.h"
#include "windows/ReferenceText.h"
#include "windows/Statistik.h"
#include "windows/TarnikDlgIds.h"
#include "windows/WortschatzFile.h"

namespace {

using tarnik_dlg::kBasicLexiconButton;
using tarnik_dlg::kLastAnalysisButton;
using tarnik_dlg::kLoadButton;
using tarnik_dlg::kLoadLexiconButton;
using tarnik_dlg::kRememberCheck;
using tarnik_dlg::kSaveLexiconButton;
using tarnik_dlg::kStatisticsButton;
using tarnik_dlg::kTemplate;
using tarnik_dlg::kTextEdit;
using tarnik_dlg::kWortschatzCheck;

// The settings keys of the check boxes "Wortschatz" and "Entscheidungen merken" and of the Grundwortschatz in use.
constexpr const char* kWortschatzSetting = "wortschatz";
constexpr const char* kRememberSetting = "merken";
constexpr const char* kBasicLexiconSetting = "grundwortschatz";

// The program's settings: ~/.config/tarnik/tarnik.conf for the program (its file name is the application's name).
std::unique_ptr<QSettings> ProgramSettings() {
    // A fresh object for each use: QSettings writes pending changes at the latest when it is
    // destroyed, so a value set through a temporary is saved at the end of that statement.
    return std::make_unique<QSettings>(QStringLiteral("tarnik"), QCoreApplication::applicationName());
}

// All files first, so that the dialog starts with them as it always did; text files on offer beside.
constexpr const char* kFileFilter = "Alle Dateien (*)|*|Textdateien (*.txt)|*.txt||";

// The opener used when the constructor is given none. A null result means failure, with the reason
// in `*error`.
std::unique_ptr<CFile> OpenOnDisk(const QString& path, QString* error) {
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeRead, error)) {
        return nullptr;
    }
    return file;
}

// The reason given for a file over `limit` bytes.
QString TooLarge(qint64 limit) {
    return QStringLiteral("Sie ist gr\u00F6\u00DFer als %1 MB.").arg(limit / (1024 * 1024));
}

} // namespace

// Reads in pieces of 64 KB and checks the size after each, so a source that never ends is given up
// at most one piece past `limit`. A file of exactly `limit` bytes is still accepted.
std::optional<std::string> CTarnikDlg::ReadWhole(CFile& file, qint64 limit, QString* error) {
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
        bytes.append(buffer, got);
        if (static_cast<qint64>(bytes.size()) > limit) {
            *error = TooLarge(limit);
            return std::nullopt;
        }
    }
    // A read of 0 bytes ends the loop whatever the cause, so the error has to be asked for here;
    // otherwise a file that broke off halfway would pass as complete.
    if (file.HasError()) {
        *error = file.ErrorString();
        return std::nullopt;
    }
    return bytes;
}

QString CTarnikDlg::BasicLexiconPath() {
    return wortschatz_file::ShippedPath(QStringLiteral("grundwortschatz.tsv"));
}

QString CTarnikDlg::WortschatzPath() {
    return wortschatz_file::ShippedPath(QStringLiteral("wortschatz.tsv.gz"));
}

// The check boxes start from the saved settings, off when nothing is saved. The own lexicon is
// opened here too, before the window is shown, so a problem with it is only kept and OnInitDialog
// reports it.
CTarnikDlg::CTarnikDlg(CDialog* pParent, FileOpener openFile)
    : CDialog(kTemplate, pParent), m_bRemember(ProgramSettings()->value(kRememberSetting, false).toBool() ? 1 : 0),
      m_strOwnLexicon(own_lexicon::DefaultPath()),
      m_bBasicLexicon(ProgramSettings()->value(kBasicLexiconSetting, false).toBool() ? 1 : 0),
      m_strBasicLexicon(BasicLexiconPath()),
      m_bWortschatz(ProgramSettings()->value(kWortschatzSetting, false).toBool() ? 1 : 0),
      m_strWortschatz(WortschatzPath()), m_openFile(openFile ? std::move(openFile) : FileOpener(OpenOnDisk)) {
    own_lexicon::Opened own = own_lexicon::Open(m_strOwnLexicon);
    m_memory = std::move(own.lexicon);
    m_bOwnWritable = own.writable;
    m_strOwnProblem = std::move(own.problem);
}

bool CTarnikDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    DragAcceptFiles(true);
    EnableDlgItem(kLastAnalysisButton, false);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTextEdit))) {
        // The edit control is the connection's context object, so the connection ends with the
        // control.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { OnTextChanged(); });
    }
    ShowInUse();
    if (!m_strOwnProblem.isEmpty()) {
        // The exchange empties the member, so the problem is reported once even if the window is
        // initialised again.
        AfxMessageBox(std::exchange(m_strOwnProblem, QString()));
    }
    // Comes last, so that loading finds the text connection in place and the lexicon's message
    // precedes those about files.
    if (!m_startFiles.isEmpty()) {
        LoadFiles(m_startFiles);
    }
    return true;
}

bool CTarnikDlg::OnCommand(int id) {
    switch (id) {
    case kLoadButton:
        OnLaden();
        return true;
    case kStatisticsButton:
        // Takes the place of OK, so the window stays open.
        OnStatistik();
        return true;
    case kRememberCheck:
        if (const auto* box = qobject_cast<const QAbstractButton*>(GetDlgItem(kRememberCheck))) {
            // Only the box is read, not the whole window through UpdateData, so the text members
            // stay as they were last exchanged. Without the box the old value stands.
            m_bRemember = box->isChecked() ? 1 : 0;
        }
        KeepSettings();
        ShowInUse();
        return true;
    case kLastAnalysisButton:
        OnLetzteAnalyse();
        return true;
    case tarnik_dlg::kLexiconButton:
        OnLexikon();
        return true;
    case kLoadLexiconButton:
        OnLexikonLaden();
        return true;
    case kSaveLexiconButton:
        OnLexikonSpeichern();
        return true;
    case kBasicLexiconButton:
        OnGrundwortschatz();
        return true;
    case kWortschatzCheck:
        OnWortschatz();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CTarnikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // One control serves two members: m_strText holds the text as shown, and m_strTextBytes the
    // bytes that OnStatistik and OnLetzteAnalyse analyse and compare.
    DDX_Text(pDX, kTextEdit, m_strText, m_strTextBytes, kUnmappableSeparator);
    DDX_Check(pDX, kRememberCheck, m_bRemember);
    DDX_Check(pDX, kWortschatzCheck, m_bWortschatz);
}

void CTarnikDlg::OnHelp() {
    ShowHelp(*this, help_texts::kMainWindow);
}

void CTarnikDlg::OnDropFiles(const QStringList& paths) {
    LoadFiles(paths);
}

void CTarnikDlg::OnLaden() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                       kFileFilter, nullptr);
    // Opens in the folder of the last file that LoadFile read successfully.
    dialog.SetInitialDir(m_strLastFolder);
    if (dialog.DoModal() != IDOK) {
        AfxMessageBox("G\xFCltige Datei ausw\xE4hlen !", MB_OK, 0);
        return;
    }
    LoadFiles(dialog.GetPathNames());
}

std::optional<QString> CTarnikDlg::ReadText(const QString& path) {
    QString error;
    const QFileInfo info(path);
    // Refuses an oversized regular file before opening it. ReadWhole checks again while reading,
    // which covers a path that is not a regular file and a file that grows meanwhile.
    if (info.isFile() && info.size() > kMaxFileSize) {
        AfxMessageBox(reference_text::Failure(path, TooLarge(kMaxFileSize)));
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    {
        // The block ends the wait cursor before a failure message can appear below.
        const CWaitCursor busy;
        if (const std::unique_ptr<CFile> file = m_openFile(path, &error)) {
            bytes = ReadWhole(*file, kMaxFileSize, &error);
        }
        // An empty file yields an empty string, not std::nullopt, so it is decoded like any other.
        // A failed opening and a failed read both fall through to the one message below, with the
        // reason in `error`.
        if (bytes) {
            return file_text::Decode(*bytes);
        }
    }
    AfxMessageBox(reference_text::Failure(path, error));
    return std::nullopt;
}

void CTarnikDlg::LoadFile(const QString& path) {
    // Reading comes before any change, so a file that cannot be read leaves the text, the corpus
    // and the source name as they were.
    std::optional<QString> text = ReadText(path);
    if (!text) {
        return;
    }
    const QFileInfo info(path);
    // Must happen before UpdateData(false): filling the edit control sets off OnTextChanged, which
    // uses m_files to tell a single text from a corpus.
    m_files.clear();
    if (m_fileChoice != nullptr) {
        m_fileChoice->Show({}, 0);
    }
    m_strText = std::move(*text);
    UpdateData(false);
    m_strLastFolder = info.absolutePath();
    m_strSourceName = info.fileName();
}

void CTarnikDlg::OnStatistik() {
    if (!UpdateData(true)) {
        return;
    }
    corpus::Joined analysed = Analysed(m_strTextBytes);
    // A corpus of empty files is its separators alone.
    if (m_files.empty() ? m_strText.isEmpty()
                        : analysed.text.size() == (m_files.size() - 1) * corpus::kSeparator.size()) {
        // For three empty files the joined text is two separators, (3 - 1) * kSeparator.size()
        // bytes, and counts as no text just as an empty field does.
        AfxMessageBox("Kein g\xFCltiger Text.", MB_OK, 0);
        return;
    }
    const FullFormLexicon* wortschatz = WortschatzForRun();
    // nullptr stands both for "switched off" and for "could not be loaded"; the check box tells
    // them apart. In the second case WortschatzForRun has already shown its message.
    if (m_bWortschatz == 1 && wortschatz == nullptr) {
        return;
    }
    const std::optional<std::vector<const Lexicon*>> shipped = ShippedForRun();
    // std::nullopt stops the run, whereas an empty list lets it go on without a shipped lexicon.
    if (!shipped) {
        return;
    }
    const bool remembering = m_bRemember == 1;
    // Copied before the run, because the run adds its lessons to m_memory. A replay from the
    // enlarged memory would ask fewer questions, and the saved answers would fall to the wrong
    // words.
    const std::optional<Lexicon> memoryAtStart = remembering ? std::optional<Lexicon>(m_memory) : std::nullopt;
    CStatistik statistik;
    // The line end is added for the analysis only. m_last keeps the text without it, so that it
    // can be compared with what Analysed returns.
    statistik.m_strAnalyse = analysed.text + '\n';
    statistik.m_parts = analysed.parts;
    statistik.m_fileNames = FileNames();
    statistik.m_pMemory = remembering ? &m_memory : nullptr;
    statistik.m_shipped = *shipped;
    statistik.m_pWortschatz = wortschatz;
    statistik.m_strSource = m_strSourceName;
    statistik.DoModal();
    if (remembering) {
        // Completed or cancelled, what the run learned is in the own lexicon now.
        m_bOwnChanged = true;
        // The result is not needed here, as OnCancel calls this again and asks the user if saving
        // fails then.
        StoreOwnLexicon();
        ShowInUse();
    }
    // A cancelled run leaves m_last as it was, so an earlier completed analysis can still be
    // shown.
    if (statistik.Completed()) {
        const auto* edit = qobject_cast<const QPlainTextEdit*>(GetDlgItem(kTextEdit));
        m_last = LastAnalysis{std::move(analysed.text),
                              std::move(statistik.m_parts),
                              std::move(statistik.m_fileNames),
                              edit != nullptr ? edit->document()->characterCount() : 0,
                              statistik.Answers(),
                              memoryAtStart,
                              !shipped->empty(),
                              wortschatz != nullptr};
        EnableDlgItem(kLastAnalysisButton, true);
    }
}

void CTarnikDlg::OnLetzteAnalyse() {
    // The order matters: m_last must exist before it is read, and UpdateData must refresh
    // m_strTextBytes before the comparison. The last test keeps a single text and a corpus apart
    // even when their joined text is the same.
    if (!m_last || !UpdateData(true) || Analysed(m_strTextBytes).text != m_last->text ||
        m_files.empty() != m_last->parts.empty()) {
        EnableDlgItem(kLastAnalysisButton, false);
        return;
    }
    const FullFormLexicon* wortschatz = m_last->wortschatz ? WortschatzForRun() : nullptr;
    const std::optional<std::vector<const Lexicon*>> shipped =
        m_last->basicLexicon ? ShippedForRun() : std::vector<const Lexicon*>{};
    if ((m_last->wortschatz && wortschatz == nullptr) || !shipped) {
        return;
    }
    // The run again as it was: with what it remembered at its start, its answers given without a question. What it
    // learns goes into a copy, since the first run has put it into the own lexicon already.
    std::optional<Lexicon> memory = m_last->memoryAtStart;
    // Declared after `memory`, and so destroyed before it, because the window holds a plain
    // pointer to that copy.
    CStatistik statistik;
    statistik.m_strAnalyse = m_last->text + '\n';
    statistik.m_parts = m_last->parts;
    statistik.m_fileNames = m_last->fileNames;
    statistik.m_pMemory = memory ? &*memory : nullptr;
    statistik.m_shipped = *shipped;
    statistik.m_pWortschatz = wortschatz;
    // Has to precede DoModal, since the analysis runs while the window initialises.
    statistik.ReplayAnswers(m_last->answers);
    statistik.DoModal();
}

void CTarnikDlg::OnTextChanged() {
    // Greyed out as soon as the text differs from the last analysis' (one of another length surely does, which is
    // told without reading the text), offered again when it is the same once more.
    if (!m_last) {
        return;
    }
    // The cheap tests come first, because this runs on every change of the text; the text itself
    // is read only when they all agree. The character count is compared for a single text only,
    // not for a corpus.
    const auto* edit = qobject_cast<const QPlainTextEdit*>(GetDlgItem(kTextEdit));
    bool same = edit != nullptr && m_files.empty() == m_last->parts.empty() &&
                (!m_files.empty() || edit->document()->characterCount() == m_last->characters);
    if (same) {
        // Read apart from the members: the text changes also while UpdateData(false) fills the controls, and taking
        // the controls into the members then would undo what the exchange has not filled in yet.
        CDataExchange exchange;
        exchange.m_pDlgWnd = this;
        exchange.m_bSaveAndValidate = true;
        QString text;
        std::string bytes;
        // Encoded with the same separator as in DoDataExchange, so these bytes are comparable with
        // those the analysis was given.
        DDX_Text(&exchange, kTextEdit, text, bytes, kUnmappableSeparator);
        same = !exchange.m_bFailed && SameAsLast(bytes);
    }
    EnableDlgItem(kLastAnalysisButton, same);
}

void CTarnikDlg::OnCancel() {
    // The question appears only when storing fails. "No" is the default button, and returning
    // without the base call keeps the window open.
    if (!StoreOwnLexicon() &&
        AfxMessageBox("Das eigene Lexikon ist nicht gespeichert. Trotzdem beenden? Dann gehen die neuen "
                      "Entscheidungen verloren.",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    CDialog::OnCancel();
}

// Saves the two settings named here; the one for "Wortschatz" is written by OnWortschatz.
void CTarnikDlg::KeepSettings() {
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    settings->setValue(kRememberSetting, m_bRemember == 1);
    settings->setValue(kBasicLexiconSetting, m_bBasicLexicon == 1);
}

void CTarnikDlg::OnWortschatz() {
    const auto* box = qobject_cast<const QAbstractButton*>(GetDlgItem(kWortschatzCheck));
    // A missing box counts as off here. The word list itself is not loaded by this line;
    // WortschatzForRun does that when a run needs it.
    m_bWortschatz = box != nullptr && box->isChecked() ? 1 : 0;
    ProgramSettings()->setValue(kWortschatzSetting, m_bWortschatz == 1);
    ShowInUse();
}

// Loads the word list at the first run that wants it and keeps it for later ones. A failure is not
// remembered, so the next run tries again.
const FullFormLexicon* CTarnikDlg::WortschatzForRun() {
    if (m_bWortschatz != 1) {
        return nullptr;
    }
    if (!m_wortschatz) {
        QString error;
        {
            const CWaitCursor busy;
            m_wortschatz = wortschatz_file::Load(m_strWortschatz, &error);
        }
        if (!m_wortschatz) {
            AfxMessageBox(QStringLiteral("Der Wortschatz \u201E%1\u201C konnte nicht geladen werden:\n%2\n\n"
                                         "Ohne ihn analysieren: \u201EWortschatz\u201C ausschalten.")
                              .arg(QFileInfo(m_strWortschatz).fileName(), error));
            return nullptr;
        }
    }
    // Points into the member, so it holds only while m_wortschatz is neither replaced nor reset;
    // the statistics window does not own it.
    return &*m_wortschatz;
}
