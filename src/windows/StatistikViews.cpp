#include <QFileInfo>
#include <QTableView>

#include "core/Corpus.h"
#include "core/Keywords.h"
#include "core/SavedTable.h"
#include "core/SettledWords.h"
#include "core/WordList.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/CWaitCursor.h"
#include "toolkit/ColumnStretch.h"
#include "toolkit/Constants.h"
#include "toolkit/Windows1252.h"
#include "windows/Kollokationen.h"
#include "windows/ReferenceText.h"
#include "windows/Statistik.h"
#include "windows/Vergleich.h"

// The members of the statistics window that serve the linguist's views: the word list's columns beside the
// table's own three, the collocates and the comparison with a second text.

namespace {

// The files of a corpus whose columns the list shows from the start; the others' on demand.
constexpr std::size_t kShownFiles = 8;

// Hides or shows the columns of the files from `first` up to `end` and shares the list's width out again.
void SetFileColumnsHidden(QTableView* view, int first, int end, bool hidden) {
    for (int file = first; file < end; ++file) {
        view->setColumnHidden(VocabularyRows::kColumns + file, hidden);
    }
    ColumnStretch::Refit(view);
}

} // namespace

void CStatistik::InsertLinguistColumns() {
    m_listView.InsertColumn(3, "Rang", LVCFMT_RIGHT, 50, -1);
    m_listView.InsertColumn(4, "Anteil", LVCFMT_RIGHT, 60, -1);
    m_listView.InsertColumn(5, "Formen", LVCFMT_RIGHT, 60, -1);
    // The forms of every entry and, for a corpus, its words in each file: one more run, when a column first needs it.
    const int files = m_parts.size() > 1 ? static_cast<int>(m_parts.size()) : 0;
    m_rows.SetFormsSource(
        [this] {
            const CWaitCursor wait;
            const std::vector<settled_words::Word> words =
                settled_words::All(m_strAnalyse, m_answers, MemoryAtStart(), m_pWortschatz);
            VocabularyRows::EntryWords found{
                settled_words::FormsPerRow(m_strAnalyse, words, m_listWords.GetItemCount()), {}};
            if (m_parts.size() > 1) {
                found.perFile = corpus::CountsPerPart(words, m_parts, m_listWords.GetItemCount());
            }
            return found;
        },
        files);
    for (int file = 0; file < files; ++file) {
        const std::size_t at = static_cast<std::size_t>(file);
        m_listView.InsertColumn(VocabularyRows::kColumns + file, at < m_fileNames.size() ? m_fileNames[at] : "",
                                LVCFMT_RIGHT, 80, -1);
    }
    std::vector<int> descendingFirst = {2, 4, 5};
    for (int file = 0; file < files; ++file) {
        descendingFirst.push_back(VocabularyRows::kColumns + file);
    }
    m_listView.EnableSorting([this](int column, bool descending) { m_rows.SortBy(column, descending); },
                             std::move(descendingFirst));
    // The files after the first few have their columns hidden until asked for, so that the list stays readable.
    // The stretch keeps every column's own width, so it comes first.
    QTableView* view = m_listView.Widget();
    ColumnStretch::Install(view);
    SetFileColumnsHidden(view, static_cast<int>(kShownFiles), files, true);
    if (files > static_cast<int>(kShownFiles)) {
        m_listView.AddMenuCommand(
            QStringLiteral("Alle &Dateien zeigen"),
            [this, files] { SetFileColumnsHidden(m_listView.Widget(), 0, files, false); }, false);
    }
}

void CStatistik::OnKollokationen(int tableRow, CDialog& parent) {
    std::vector<settled_words::Word> words;
    {
        const CWaitCursor wait;
        words = settled_words::All(m_strAnalyse, m_answers, MemoryAtStart(), m_pWortschatz);
    }
    CKollokationen window(m_strAnalyse, words, m_listWords, tableRow, &parent);
    window.m_strSource = m_strSource;
    window.DoModal();
}

void CStatistik::OnVergleichen() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, "Alle Dateien (*)|*|Textdateien (*.txt)|*.txt||",
                       this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const QString path = dialog.GetPathName();
    QString error;
    std::vector<keywords::Keyword> found;
    std::int64_t wordsThere = 0;
    {
        const CWaitCursor wait;
        const std::optional<std::string> bytes = reference_text::ReadBytes(path, &error);
        if (bytes) {
            // A word list saved by this window stands for its text as it is; any other file is a text to analyse.
            std::optional<VocabularyTable> there = saved_table::Parse(*bytes);
            if (!there) {
                const Lexicon decisions = keywords::Decisions(m_strAnalyse, m_answers, MemoryAtStart(), m_pWortschatz);
                there = keywords::AnalyseReference(reference_text::AsText(*bytes), decisions, m_shipped, m_pWortschatz);
            }
            wordsThere = word_list::Words(*there);
            found = keywords::Compare(m_listWords, *there);
        }
    }
    if (!error.isEmpty()) {
        AfxMessageBox(reference_text::Failure(path, error));
        return;
    }
    CVergleich window(found, this);
    window.m_strSource = m_strSource;
    window.m_strReference = ToWindows1252(QFileInfo(path).fileName(), '?');
    window.m_strWords =
        std::to_string(word_list::Words(m_listWords)) + " hier, " + std::to_string(wordsThere) + " dort";
    window.DoModal();
}
