#include "windows/TarnikDlg.h"

#include <optional>
#include <string>

#include <QFileInfo>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/CWaitCursor.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/FileText.h"
#include "toolkit/HelpWindow.h"
#include "windows/HelpTexts.h"
#include "windows/Statistik.h"
#include "windows/TarnikDlgIds.h"

namespace {

using tarnik_dlg::kLoadButton;
using tarnik_dlg::kStatisticsButton;
using tarnik_dlg::kTemplate;
using tarnik_dlg::kTextEdit;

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

} // namespace

CTarnikDlg::CTarnikDlg(CDialog* pParent, FileOpener openFile)
    : CDialog(kTemplate, pParent), m_openFile(openFile ? std::move(openFile) : FileOpener(OpenOnDisk)) {}

bool CTarnikDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    DragAcceptFiles(true);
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
    default:
        return CDialog::OnCommand(id);
    }
}

void CTarnikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextEdit, m_strText, m_strTextBytes, kUnmappableSeparator);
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
    CStatistik statistik;
    statistik.m_strAnalyse = m_strTextBytes + '\n';
    statistik.DoModal();
}
