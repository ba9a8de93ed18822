// The main window's corpus: several files loaded at once, one of them shown in the text field at a time.
#include <optional>
#include <string_view>
#include <utility>

#include <QFileInfo>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/Windows1252.h"
#include "windows/FileChoice.h"
#include "windows/TarnikDlg.h"
#include "windows/TarnikDlgIds.h"

namespace {

// `text` with its line breaks as the text field gives them back, so that a file analysed before it was ever shown
// reads as it does after.
QString AsFieldGivesBack(QString text) {
    // The pairs go first: "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", and at last
    // "a\r\nb\r\nc". Were the lone "\r" replaced first, each "\r\n" would end up as two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace

// The new corpus is gathered in a local vector and moved into m_files only after the last file was
// read, so each early return leaves the old corpus, its shown file and the field untouched. An
// empty list does nothing.
void CTarnikDlg::LoadFiles(const QStringList& paths) {
    if (paths.size() < 2) {
        if (!paths.isEmpty()) {
            LoadFile(paths.front());
        }
        return;
    }
    std::vector<CorpusFile> files;
    qint64 total = 0;
    for (const QString& path : paths) {
        std::optional<QString> text = ReadText(path);
        if (!text) {
            return;
        }
        total += text->size();
        // The sum is checked after each file, so reading stops at the first one that exceeds the
        // limit; a sum of exactly kMaxFileSize is still accepted.
        if (total > kMaxFileSize) {
            AfxMessageBox(QStringLiteral("Die Dateien konnten nicht geladen werden:\n"
                                         "Zusammen sind sie gr\u00F6\u00DFer als %1 MB.")
                              .arg(kMaxFileSize / (1024 * 1024)));
            return;
        }
        files.push_back({QFileInfo(path).fileName(), AsFieldGivesBack(std::move(*text))});
    }
    m_files = std::move(files);
    m_shownFile = 0;
    m_strText = m_files.front().text;
    UpdateData(false);
    m_strLastFolder = QFileInfo(paths.front()).absolutePath();
    QStringList names;
    for (const CorpusFile& file : m_files) {
        names.append(file.name);
    }
    m_strSourceName = names.join(QStringLiteral(", "));
    QWidget* field = GetDlgItem(tarnik_dlg::kTextEdit);
    // The choice is created once and filled anew for each later corpus. The QPointer turns null
    // when the field destroys it, so no dangling pointer is used here.
    if (m_fileChoice == nullptr && field != nullptr) {
        m_fileChoice = new FileChoice(field, [this](int index) { OnFileChosen(index); }); // owned by the field
    }
    if (m_fileChoice != nullptr) {
        m_fileChoice->Show(names, 0);
    }
}

void CTarnikDlg::OnFileChosen(int index) {
    // UpdateData(true) stands last so that the field is read only for a real change of file.
    // Without a corpus m_files is empty and every index is turned away.
    if (index == m_shownFile || index < 0 || index >= static_cast<int>(m_files.size()) || !UpdateData(true)) {
        return;
    }
    // What was typed is put back while m_shownFile still names the old file; after the next line
    // it would overwrite the chosen one.
    m_files[static_cast<std::size_t>(m_shownFile)].text = m_strText;
    m_shownFile = index;
    m_strText = m_files[static_cast<std::size_t>(index)].text;
    UpdateData(false);
}

corpus::Joined CTarnikDlg::Analysed(const std::string& shownBytes) const {
    if (m_files.empty()) {
        return corpus::Joined{shownBytes, {}};
    }
    std::vector<std::string> bytes;
    bytes.reserve(m_files.size());
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        // The stored text of the shown file lags behind the field until another file is chosen,
        // hence `shownBytes` for it. With three files and m_shownFile 1, files 0 and 2 are
        // converted from m_files and file 1 is taken as passed.
        bytes.push_back(static_cast<int>(i) == m_shownFile ? shownBytes
                                                           : ToWindows1252(m_files[i].text, kUnmappableSeparator));
    }
    // The views borrow from `bytes`, which therefore has to live until Join returns.
    return corpus::Join(std::vector<std::string_view>(bytes.begin(), bytes.end()));
}

bool CTarnikDlg::SameAsLast(const std::string& shownBytes) const {
    if (!m_last) {
        return false;
    }
    if (!m_files.empty()) {
        // Equal counts also make the index into `parts` below valid. A last analysis of a single
        // text has no parts, so it never matches a corpus.
        if (m_last->parts.size() != m_files.size()) {
            return false;
        }
        const corpus::Part& part = m_last->parts[static_cast<std::size_t>(m_shownFile)];
        // A part with begin 10 and end 25 is compared as 15 bytes, without copying; a difference
        // here spares converting and joining all the files.
        if (std::string_view(m_last->text).substr(part.begin, part.end - part.begin) != shownBytes) {
            return false;
        }
    }
    return Analysed(shownBytes).text == m_last->text;
}

std::vector<std::string> CTarnikDlg::FileNames() const {
    std::vector<std::string> names;
    for (const CorpusFile& file : m_files) {
        names.push_back(ToWindows1252(file.name, '?'));
    }
    return names;
}
