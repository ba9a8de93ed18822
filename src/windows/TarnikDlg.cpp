#include "windows/TarnikDlg.h"

#include <optional>
#include <string>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/CWaitCursor.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/FileText.h"
#include "toolkit/HelpWindow.h"
#include "toolkit/SaveFile.h"
#include "toolkit/Windows1252.h"
#include "windows/HelpTexts.h"
#include "windows/Statistik.h"
#include "windows/TarnikDlgIds.h"
#include "windows/WortschatzFile.h"

namespace {

using tarnik_dlg::kBasicLexiconButton;
using tarnik_dlg::kLoadButton;
using tarnik_dlg::kLoadLexiconButton;
using tarnik_dlg::kRememberCheck;
using tarnik_dlg::kSaveLexiconButton;
using tarnik_dlg::kStatisticsButton;
using tarnik_dlg::kTemplate;
using tarnik_dlg::kTextEdit;
using tarnik_dlg::kWortschatzCheck;

// The settings key of the check box "Wortschatz".
constexpr const char* kWortschatzSetting = "wortschatz";

// The program's settings: ~/.config/tarnik/tarnik.conf for the program (its file name is the application's name).
std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(QStringLiteral("tarnik"), QCoreApplication::applicationName());
}

// All files first, so that the dialog starts with them as it always did; text files on offer beside.
constexpr const char* kFileFilter = "Alle Dateien (*)|*|Textdateien (*.txt)|*.txt||";

// The byte that stands in the analysed text for a character Windows-1252 cannot hold: it separates
// words and, unlike '?', does not end a sentence.
constexpr char kUnmappableSeparator = ' ';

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

// The whole content of `file`, or std::nullopt with a German reason in `*error` when a read fails or the
// content grows beyond `limit` bytes (a device such as /dev/zero never ends).
std::optional<std::string> ReadWhole(CFile& file, qint64 limit, QString* error) {
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
        bytes.append(buffer, got);
        if (static_cast<qint64>(bytes.size()) > limit) {
            *error = TooLarge(limit);
            return std::nullopt;
        }
    }
    if (file.HasError()) {
        *error = file.ErrorString();
        return std::nullopt;
    }
    return bytes;
}

// "Die Datei „name“ konnte nicht geladen werden:" and the reason on a line of its own.
QString LoadFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geladen werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

constexpr const char* kLexiconFilter = "Lexika (*.tsv *.txt)|*.tsv;*.txt|Alle Dateien (*)|*||";

// "Das Lexikon „name“ konnte nicht geladen werden:" and the reason on a line of its own.
QString LexiconLoadFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Das Lexikon \u201E%1\u201C konnte nicht geladen werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

// Why a lexicon is not saved when its file would be larger than the program loads.
QString LexiconTooLarge() {
    return QStringLiteral(
               "Die Datei w\u00E4re gr\u00F6\u00DFer als %1 MB, die Grenze, bis zu der Lexika geladen werden.")
        .arg(Lexicon::kMaxFileBytes / (1024 * 1024));
}

// "Das Lexikon konnte nicht als „name“ gespeichert werden:" and the reason on a line of its own.
QString LexiconSaveFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Das Lexikon konnte nicht als \u201E%1\u201C gespeichert werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

} // namespace

QString CTarnikDlg::BasicLexiconPath() {
    return wortschatz_file::ShippedPath(QStringLiteral("grundwortschatz.tsv"));
}

QString CTarnikDlg::WortschatzPath() {
    return wortschatz_file::ShippedPath(QStringLiteral("wortschatz.tsv.gz"));
}

CTarnikDlg::CTarnikDlg(CDialog* pParent, FileOpener openFile)
    : CDialog(kTemplate, pParent), m_strBasicLexicon(BasicLexiconPath()),
      m_bWortschatz(ProgramSettings()->value(kWortschatzSetting, false).toBool() ? 1 : 0),
      m_strWortschatz(WortschatzPath()), m_openFile(openFile ? std::move(openFile) : FileOpener(OpenOnDisk)) {}

bool CTarnikDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    DragAcceptFiles(true);
    if (!m_strStartFile.isEmpty()) {
        LoadFile(m_strStartFile);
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
        // The state is taken by the data exchange when an analysis starts.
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
    DDX_Text(pDX, kTextEdit, m_strText, m_strTextBytes, kUnmappableSeparator);
    DDX_Check(pDX, kRememberCheck, m_bRemember);
    DDX_Check(pDX, kWortschatzCheck, m_bWortschatz);
}

void CTarnikDlg::OnHelp() {
    ShowHelp(*this, help_texts::kMainWindow);
}

void CTarnikDlg::OnDropFiles(const QStringList& paths) {
    if (!paths.isEmpty()) {
        LoadFile(paths.front());
    }
}

void CTarnikDlg::OnLaden() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileFilter, nullptr);
    dialog.SetInitialDir(m_strLastFolder);
    if (dialog.DoModal() != IDOK) {
        AfxMessageBox("G\xFCltige Datei ausw\xE4hlen !", MB_OK, 0);
        return;
    }
    LoadFile(dialog.GetPathName());
}

void CTarnikDlg::LoadFile(const QString& path) {
    QString error;
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxFileSize) {
        AfxMessageBox(LoadFailure(path, TooLarge(kMaxFileSize)));
        return;
    }
    std::optional<std::string> bytes;
    {
        const CWaitCursor busy;
        if (const std::unique_ptr<CFile> file = m_openFile(path, &error)) {
            bytes = ReadWhole(*file, kMaxFileSize, &error);
        }
        if (bytes) {
            m_strText = file_text::Decode(*bytes);
            UpdateData(false);
            m_strLastFolder = info.absolutePath();
            m_strSourceName = info.fileName();
            return;
        }
    }
    AfxMessageBox(LoadFailure(path, error));
}

void CTarnikDlg::OnStatistik() {
    if (!UpdateData(true)) {
        return;
    }
    if (m_strText.isEmpty()) {
        AfxMessageBox("Kein g\xFCltiger Text.", MB_OK, 0);
        return;
    }
    const FullFormLexicon* wortschatz = WortschatzForRun();
    if (m_bWortschatz == 1 && wortschatz == nullptr) {
        return;
    }
    CStatistik statistik;
    statistik.m_strAnalyse = m_strTextBytes + '\n';
    statistik.m_pMemory = m_bRemember == 1 ? &m_memory : nullptr;
    statistik.m_pWortschatz = wortschatz;
    statistik.m_strSource = m_strSourceName;
    statistik.DoModal();
}

void CTarnikDlg::OnLexikonLaden() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, kLexiconFilter, this);
    if (dialog.DoModal() == IDOK) {
        LoadLexicon(dialog.GetPathName());
    }
}

void CTarnikDlg::OnLexikonSpeichern() {
    CFileDialog dialog(false, "tsv", "lexikon.tsv", OFN_OVERWRITEPROMPT, kLexiconFilter, this);
    if (dialog.DoModal() == IDOK) {
        SaveLexicon(dialog.GetPathName());
    }
}

void CTarnikDlg::OnGrundwortschatz() {
    LoadLexicon(m_strBasicLexicon);
}

void CTarnikDlg::OnWortschatz() {
    const auto* box = qobject_cast<const QAbstractButton*>(GetDlgItem(kWortschatzCheck));
    m_bWortschatz = box != nullptr && box->isChecked() ? 1 : 0;
    ProgramSettings()->setValue(kWortschatzSetting, m_bWortschatz == 1);
}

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
    return &*m_wortschatz;
}

bool CTarnikDlg::LoadLexicon(const QString& path) {
    QString error;
    const QFileInfo info(path);
    if (info.isFile() && info.size() > static_cast<qint64>(Lexicon::kMaxFileBytes)) {
        AfxMessageBox(LexiconLoadFailure(
            path, QStringLiteral("Sie ist gr\u00F6\u00DFer als %1 MB.").arg(Lexicon::kMaxFileBytes / (1024 * 1024))));
        return false;
    }
    std::optional<std::string> bytes;
    if (const std::unique_ptr<CFile> file = m_openFile(path, &error)) {
        bytes = ReadWhole(*file, static_cast<qint64>(Lexicon::kMaxFileBytes), &error);
    }
    if (!bytes) {
        AfxMessageBox(LexiconLoadFailure(path, error));
        return false;
    }
    const LexiconParse parsed = Lexicon::Parse(*bytes);
    if (!parsed.lexicon) {
        AfxMessageBox(LexiconLoadFailure(path, FromWindows1252(parsed.error)));
        return false;
    }
    Lexicon merged = m_memory;
    merged.Merge(*parsed.lexicon);
    if (!merged.ToLoadableFile()) {
        AfxMessageBox(LexiconLoadFailure(path, QStringLiteral("Mit dem, was schon gemerkt ist, ergibt es ein Lexikon, "
                                                              "das sich nicht mehr speichern lie\u00DFe: ") +
                                                   LexiconTooLarge()));
        return false;
    }
    // The text field's content is taken first, so that showing the check box keeps what was typed.
    UpdateData(true);
    m_memory = std::move(merged);
    m_bRemember = 1;
    UpdateData(false);
    return true;
}

bool CTarnikDlg::SaveLexicon(const QString& path) {
    const std::optional<std::string> content = m_memory.ToLoadableFile();
    const QString reason = content ? ::SaveFile(path, QByteArray::fromStdString(*content)) : LexiconTooLarge();
    if (!reason.isEmpty()) {
        AfxMessageBox(LexiconSaveFailure(path, reason));
        return false;
    }
    return true;
}
