/*
 * Runs the window that lists the occurrences of one entry, with ContextRows holding the lines and
 * their order. OnInitDialog sets up the columns and fills the choice lists; after that each choice
 * is read with UpdateData, passed on to m_rows and made visible with Refresh. Saving and printing
 * both start from LinesShown, which reads m_rows row by row and so follows the form and the sort
 * in force. Column numbers and list rows are shared with ContextRows by position, so an order
 * changed here must be changed there as well.
 */
#include "windows/Belege.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QWidget>

#include "toolkit/ComboBox.h"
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
constexpr int kLineColumn = 7;

// The rows of the sort key lists after the first ("none"), in the order of ContextRows::Key.
const std::vector<std::string> kSortKeys = {"Wort",     "1. rechts", "2. rechts", "3. rechts",
                                            "1. links", "2. links",  "3. links",  "Zeile"};
constexpr std::array<int, 3> kSortLists = {belege::kSortFirst, belege::kSortSecond, belege::kSortThird};

} // namespace

CBelege::CBelege(ContextRows& rows, CDialog* pParent) : CDialog(belege::kTemplate, pParent), m_rows(rows) {
    m_listView.SetRowSource(&m_rows);
}

bool CBelege::OnInitDialog() {
    CDialog::OnInitDialog();
    // The column numbers are those ContextRows::SortBy and CellText go by: 0 left context, 1 word,
    // 2 right context, 3 line, 4 file.
    m_listView.InsertColumn(0, "Links", LVCFMT_RIGHT, 300, -1);
    m_listView.InsertColumn(1, "Wort", LVCFMT_LEFT, 100, -1);
    m_listView.InsertColumn(2, "Rechts", LVCFMT_LEFT, 300, -1);
    m_listView.InsertColumn(3, "Zeile", LVCFMT_RIGHT, 60, -1);
    if (m_rows.HasFiles()) {
        m_listView.InsertColumn(4, "Datei", LVCFMT_LEFT, 120, -1);
    }
    m_listView.SetFixedPitch(true);
    m_listView.SetColumnBold(1);
    m_listView.SetColumnCharacters(0, kContextCharacters + 1);
    // Two characters wider than the longest word, within the bounds: a longest word of 12 gives
    // 14, one of 3 gives 6, one of 40 gives 30. LongestWord looks at every occurrence, so choosing
    // a form later needs no new width.
    m_listView.SetColumnCharacters(
        1, std::clamp(static_cast<int>(m_rows.LongestWord()) + 2, kShortestWordColumn, kLongestWordColumn));
    m_listView.SetColumnCharacters(2, kContextCharacters + 1);
    m_listView.SetColumnCharacters(3, kLineColumn);
    m_listView.EnableSorting([this](int column, bool descending) { m_rows.SortBy(column, descending); });
    m_forms = m_rows.Forms();
    std::vector<std::string> forms = {"alle Formen (" + std::to_string(m_rows.RowCount()) + ")"};
    // Row 0 stands for all forms, so m_forms[i] is row i + 1 of the list; OnFormChosen takes the 1
    // off again.
    for (const ContextRows::Form& form : m_forms) {
        forms.push_back(form.word + " (" + std::to_string(form.count) + ")");
    }
    combo_box::SetItems(*this, belege::kFormList, forms);
    combo_box::OnChosen(*this, belege::kFormList, [this] { OnFormChosen(); });
    for (std::size_t level = 0; level < kSortLists.size(); ++level) {
        // Row 0 is "no key". In the first list it reads "Textfolge", because without any key the
        // lines stand in text order.
        std::vector<std::string> keys = {level == 0 ? "Textfolge" : "(keiner)"};
        keys.insert(keys.end(), kSortKeys.begin(), kSortKeys.end());
        combo_box::SetItems(*this, kSortLists[level], keys);
        combo_box::OnChosen(*this, kSortLists[level], [this] { OnSortChosen(); });
    }
    if (QWidget* collocates = GetDlgItem(belege::kCollocatesButton); collocates != nullptr) {
        // Decided once, while the window is being set up, so m_onCollocates has to be set before
        // that.
        collocates->setEnabled(static_cast<bool>(m_onCollocates));
    }
    // The first line selected and the list in focus, so that the keys act on the lines at once.
    m_listView.SelectRow(0);
    GotoDlgCtrl(belege::kContextList);
    return false;
}

bool CBelege::OnCommand(int id) {
    if (id == belege::kSaveButton) {
        OnSpeichern();
        return true;
    }
    if (id == belege::kPrintButton) {
        OnDrucken();
        return true;
    }
    // Counts as handled even when no function is set, so the id does not reach the base class.
    if (id == belege::kCollocatesButton) {
        if (m_onCollocates) {
            m_onCollocates(*this);
        }
        return true;
    }
    return CDialog::OnCommand(id);
}

// Ties the controls to the members. m_nForm and m_anSortKeys are only as fresh as the last
// UpdateData(true), which is why the two choice handlers call it before reading them.
void CBelege::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, belege::kContextList, m_listView);
    DDX_Text(pDX, belege::kEntryEdit, m_strEntry);
    DDX_Text(pDX, belege::kClassEdit, m_strClass);
    DDX_Text(pDX, belege::kCountEdit, m_nCount);
    DDX_CBIndex(pDX, belege::kFormList, m_nForm);
    for (std::size_t level = 0; level < kSortLists.size(); ++level) {
        DDX_CBIndex(pDX, kSortLists[level], m_anSortKeys[level]);
    }
}

void CBelege::OnHelp() {
    ShowHelp(*this, help_texts::kContexts);
}

// The cells of each row follow the order of the list's columns, and the file's name is added under
// the same condition as its column in OnInitDialog. Text is converted from Windows-1252 here,
// since m_rows works in bytes.
workbook::Sheet CBelege::LinesShown() const {
    workbook::Sheet table{QStringLiteral("Belege"), m_listView.Headings(), {}, {}};
    table.rows.reserve(static_cast<std::size_t>(m_rows.RowCount()));
    for (int row = 0; row < m_rows.RowCount(); ++row) {
        const occurrences::ContextLine line = m_rows.Line(row);
        table.rows.push_back({FromWindows1252(line.left), FromWindows1252(line.word), FromWindows1252(line.right),
                              QString::number(m_rows.LineNumber(row))});
        if (m_rows.HasFiles()) {
            table.rows.back().append(FromWindows1252(m_rows.FileName(row)));
        }
    }
    // Only the line number is written as a number. The fifth entry belongs to the file column and
    // is simply not used when there is none.
    table.numeric = {false, false, false, true, false}; // the line
    return table;
}

void CBelege::OnSpeichern() {
    table_export::SaveTable(*this, "Belege.csv", LinesShown());
}

void CBelege::OnDrucken() {
    table_print::Document document = table_export::Printout(*this, m_strSource, LinesShown());
    // As the window shows them: the left context against the word, the word in bold, in the fixed-width font.
    document.alignment[0] = Qt::AlignRight;
    document.boldColumn = 1;
    document.fixedPitch = true;
    table_export::PrintTable(*this, document);
}

void CBelege::OnFormChosen() {
    if (!UpdateData(true)) {
        return;
    }
    const auto form = static_cast<std::size_t>(m_nForm);
    // m_nForm > 0 is tested first, so neither 0 nor a negative value reaches the index. Row 2
    // shows the lines of m_forms[1]; row 0 passes nullopt, which lifts the restriction. The sort
    // in force stays, as ShowOnly does not touch it.
    m_rows.ShowOnly(m_nForm > 0 && form <= m_forms.size() ? std::optional<std::string>(m_forms[form - 1].word)
                                                          : std::nullopt);
    m_listView.Refresh();
    m_listView.SelectRow(0);
}

void CBelege::OnSortChosen() {
    if (!UpdateData(true)) {
        return;
    }
    std::vector<ContextRows::Key> keys;
    // Lists left at "none" are skipped and the later ones move up: the choices 0, 3, 1 sort by "2.
    // rechts", then by "Wort". With all three at 0 the keys are empty and the lines return to text
    // order.
    for (const std::int32_t chosen : m_anSortKeys) {
        if (chosen > 0 && static_cast<std::size_t>(chosen) <= kSortKeys.size()) {
            keys.push_back(static_cast<ContextRows::Key>(chosen - 1));
        }
    }
    m_rows.SortByKeys(std::move(keys));
    m_listView.SortBy(-1, false); // no heading's order stands now
    m_listView.Refresh();
}
