/*
 * Shows words with their context in a three-column list and saves the same lines as CSV. The list
 * view draws its lines from m_rows, which also does the sorting and supplies the lines to save.
 * Row text is Windows-1252 bytes and is converted only for saving.
 */
#include "windows/Belege.h"

#include <algorithm>

#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "toolkit/Windows1252.h"
#include "windows/BelegeIds.h"
#include "windows/HelpTexts.h"
#include "windows/TableExport.h"

namespace {

// The characters of context each side (see occurrences::Context), and the narrowest the word column gets.
constexpr int kContextCharacters = 40;
constexpr int kShortestWordColumn = 6;
constexpr int kLongestWordColumn = 30;

} // namespace

CBelege::CBelege(ContextRows& rows, CDialog* pParent) : CDialog(belege::kTemplate, pParent), m_rows(rows) {
    m_listView.SetRowSource(&m_rows);
}

// The side columns get one character more than the context they hold, 41 for 40.
bool CBelege::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Links", LVCFMT_RIGHT, 300, -1);
    m_listView.InsertColumn(1, "Wort", LVCFMT_LEFT, 100, -1);
    m_listView.InsertColumn(2, "Rechts", LVCFMT_LEFT, 300, -1);
    m_listView.SetFixedPitch(true);
    m_listView.SetColumnBold(1);
    m_listView.SetColumnCharacters(0, kContextCharacters + 1);
    // Two characters of air around the longest word, within bounds: a longest word of 10 gives 12,
    // one of 3 gives 6, one of 40 gives 30.
    m_listView.SetColumnCharacters(
        1, std::clamp(static_cast<int>(m_rows.LongestWord()) + 2, kShortestWordColumn, kLongestWordColumn));
    m_listView.SetColumnCharacters(2, kContextCharacters + 1);
    m_listView.EnableSorting([this](int column, bool descending) { m_rows.SortBy(column, descending); });
    // The first line selected and the list in focus, so that the keys act on the lines at once.
    m_listView.SelectRow(0);
    GotoDlgCtrl(belege::kContextList);
    // False goes with the focus having just been set here, by the usual convention for dialog
    // initialization.
    return false;
}

// Only the save button is handled here; every other id must reach the base class.
bool CBelege::OnCommand(int id) {
    if (id == belege::kSaveButton) {
        OnSpeichern();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CBelege::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, belege::kContextList, m_listView);
    DDX_Text(pDX, belege::kEntryEdit, m_strEntry);
    DDX_Text(pDX, belege::kClassEdit, m_strClass);
    DDX_Text(pDX, belege::kCountEdit, m_nCount);
}

void CBelege::OnHelp() {
    ShowHelp(*this, help_texts::kContexts);
}

// Cells are listed in column order, left, word, right, to match the headings taken from the list
// view. With no rows, SaveTable still gets the headings and an empty list.
void CBelege::OnSpeichern() {
    std::vector<QStringList> lines;
    lines.reserve(static_cast<std::size_t>(m_rows.RowCount()));
    for (int row = 0; row < m_rows.RowCount(); ++row) {
        const occurrences::ContextLine line = m_rows.Line(row);
        lines.push_back({FromWindows1252(line.left), FromWindows1252(line.word), FromWindows1252(line.right)});
    }
    table_export::SaveTable(*this, "Belege.csv", m_listView.Headings(), lines);
}
