// The main window's lexicons: the own lexicon imported, exported and stored, the Grundwortschatz put in use, and
// the line that says what is in use.

#include <set>
#include <string_view>

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/SaveFile.h"
#include "toolkit/Windows1252.h"
#include "windows/Lexikon.h"
#include "windows/OwnLexicon.h"
#include "windows/TarnikDlg.h"
#include "windows/TarnikDlgIds.h"

namespace {

constexpr const char* kLexiconFilter = "Lexika (*.tsv *.txt)|*.tsv;*.txt|Alle Dateien (*)|*||";

// "Das Lexikon „name“ konnte nicht geladen werden:" and the reason on a line of its own.
QString LexiconLoadFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Das Lexikon \u201E%1\u201C konnte nicht geladen werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

// "Das Lexikon konnte nicht als „name“ gespeichert werden:" and the reason on a line of its own.
QString LexiconSaveFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Das Lexikon konnte nicht als \u201E%1\u201C gespeichert werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

// The written forms `lexicon` holds a record for, each once however many places it has.
std::size_t DistinctForms(const Lexicon& lexicon) {
    std::set<std::string_view> forms;
    for (const Lexicon::Place place : {Lexicon::Place::Anywhere, Lexicon::Place::InSentence, Lexicon::Place::AtStart}) {
        for (const auto& record : lexicon.Forms(place)) {
            forms.insert(record.first);
        }
    }
    return forms.size();
}

} // namespace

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

void CTarnikDlg::OnLexikon() {
    // The callback sets m_bOwnChanged before it stores, because StoreOwnLexicon returns at once
    // while the flag is false. The line of what is in use is refreshed after the window closes, as
    // the number of remembered forms may have changed.
    CLexikon window(
        m_memory,
        [this] {
            m_bOwnChanged = true;
            StoreOwnLexicon();
        },
        this);
    window.DoModal();
    ShowInUse();
}

void CTarnikDlg::OnGrundwortschatz() {
    // The text field's content is taken first, so that showing the check box keeps what was typed.
    UpdateData(true);
    // The Grundwortschatz counts as in use only while remembering is on. With m_bBasicLexicon 1
    // but m_bRemember 0, the button therefore takes the other branch and switches remembering on
    // instead of asking.
    if (m_bBasicLexicon == 1 && m_bRemember == 1) {
        if (AfxMessageBox("Den Grundwortschatz nicht mehr verwenden?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_bBasicLexicon = 0;
        }
    } else {
        // The flag has to be set before the call, since ShippedForRun reads nothing while it is 0.
        // If the read fails, the flag goes back to 0 and the return leaves remembering, the
        // settings and the line as they were.
        m_bBasicLexicon = 1;
        if (!ShippedForRun()) {
            m_bBasicLexicon = 0;
            return;
        }
        m_bRemember = 1;
    }
    UpdateData(false);
    KeepSettings();
    ShowInUse();
}

// An empty vector means that no shipped lexicon is wanted, which is not a failure; only
// std::nullopt tells the caller to stop, and by then the message has been shown.
std::optional<std::vector<const Lexicon*>> CTarnikDlg::ShippedForRun() {
    if (m_bBasicLexicon != 1) {
        return std::vector<const Lexicon*>{};
    }
    if (!m_basicLexicon) {
        QString error;
        std::optional<std::string> bytes;
        if (const std::unique_ptr<CFile> file = m_openFile(m_strBasicLexicon, &error)) {
            bytes = ReadWhole(*file, static_cast<qint64>(Lexicon::kMaxFileBytes), &error);
        }
        LexiconParse parsed = bytes ? Lexicon::Parse(*bytes) : LexiconParse{};
        if (!parsed.lexicon) {
            // Without bytes the reason comes from opening or reading and is in `error`; with bytes
            // it comes from the parser, whose text is Windows-1252 and has to be converted.
            AfxMessageBox(LexiconLoadFailure(m_strBasicLexicon, bytes ? FromWindows1252(parsed.error) : error));
            return std::nullopt;
        }
        // Only a success is kept, so a failed read is tried again at the next call. The pointer
        // returned below refers to this member and is valid only as long as the member keeps its
        // value.
        m_basicLexicon = std::move(parsed.lexicon);
    }
    return std::vector<const Lexicon*>{&*m_basicLexicon};
}

bool CTarnikDlg::LoadLexicon(const QString& path) {
    QString error;
    const QFileInfo info(path);
    // A regular file that is too large is refused by its size before it is opened. For anything
    // else, such as a device, the limit passed to ReadWhole applies.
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
    // The merge works on a copy, so that m_memory is still unchanged if the result is refused. Two
    // lexicons that can each be saved may together give one that cannot, which is why the merged
    // one is tested before it is taken over.
    Lexicon merged = m_memory;
    merged.Merge(*parsed.lexicon);
    if (!merged.ToLoadableFile()) {
        AfxMessageBox(LexiconLoadFailure(path, QStringLiteral("Mit dem, was schon gemerkt ist, ergibt es ein Lexikon, "
                                                              "das sich nicht mehr speichern lie\u00DFe: ") +
                                                   own_lexicon::TooLarge()));
        return false;
    }
    // The text field's content is taken first, so that showing the check box keeps what was typed.
    UpdateData(true);
    m_memory = std::move(merged);
    m_bOwnChanged = true;
    // This has to follow UpdateData(true), which takes the members from the controls, and precede
    // UpdateData(false), which shows the check box as set.
    m_bRemember = 1;
    UpdateData(false);
    KeepSettings();
    // The result is not passed on: true from LoadLexicon means imported into m_memory, not
    // written. After a failed write m_bOwnChanged stays set, so the next StoreOwnLexicon tries
    // again.
    StoreOwnLexicon();
    ShowInUse();
    return true;
}

bool CTarnikDlg::SaveLexicon(const QString& path) {
    const std::optional<std::string> content = m_memory.ToLoadableFile();
    // An empty reason means success. Content that is too large gives its reason without `path`
    // being touched. An export leaves m_bOwnChanged alone, because it does not replace storing to
    // m_strOwnLexicon.
    const QString reason = content ? ::SaveFile(path, QByteArray::fromStdString(*content)) : own_lexicon::TooLarge();
    if (!reason.isEmpty()) {
        AfxMessageBox(LexiconSaveFailure(path, reason));
        return false;
    }
    return true;
}

bool CTarnikDlg::StoreOwnLexicon() {
    if (!m_bOwnChanged) {
        return true;
    }
    // No message appears here, and m_bOwnChanged stays true; callers learn only from the false
    // that changes exist in memory alone.
    if (!m_bOwnWritable) {
        return false; // the file there was neither readable nor kept aside, and is never overwritten
    }
    const QString reason = own_lexicon::Store(m_memory, m_strOwnLexicon);
    if (!reason.isEmpty()) {
        AfxMessageBox(QStringLiteral("Das eigene Lexikon konnte nicht als \u201E%1\u201C gespeichert werden:\n%2")
                          .arg(m_strOwnLexicon, reason));
        return false;
    }
    // Cleared only after a successful write, so that a failure leaves the lexicon marked as
    // unwritten.
    m_bOwnChanged = false;
    return true;
}

void CTarnikDlg::ShowInUse() {
    if (GetDlgItem(tarnik_dlg::kInUseEdit) == nullptr) {
        return; // the window is not open
    }
    QStringList parts;
    if (m_bRemember == 1) {
        // One form gives "Gemerkt: 1 Wortform", 1234 give "Gemerkt: 1.234 Wortformen", with the
        // German thousands separator. The Grundwortschatz is named only inside this branch, as it
        // is not used without remembering; the Wortschatz is independent of it.
        const auto forms = static_cast<qlonglong>(DistinctForms(m_memory));
        parts.append(QStringLiteral("Gemerkt: %1 %2")
                         .arg(QLocale(QLocale::German).toString(forms), forms == 1 ? u"Wortform" : u"Wortformen"));
        if (m_bBasicLexicon == 1) {
            parts.append(QStringLiteral("Grundwortschatz"));
        }
    }
    if (m_bWortschatz == 1) {
        parts.append(QStringLiteral("Wortschatz"));
    }
    // An exchange of its own reaches just this one field. UpdateData(false) would also write
    // m_strText into the text field, over anything typed since it was last taken. With nothing in
    // use the line is empty.
    CDataExchange exchange;
    exchange.m_pDlgWnd = this;
    QString line = parts.join(QStringLiteral(" \u00B7 "));
    DDX_Text(&exchange, tarnik_dlg::kInUseEdit, line);
}
