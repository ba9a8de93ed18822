#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/VocabularyTable.h"
#include "toolkit/CListCtrl.h"

// Shows a vocabulary table in a list control without copying a row: every cell is read from the table when the list
// asks for it. The rows stand in the table's display order (German dictionary order) until they are sorted by a
// column; a filter shows only the rows whose entry text contains a given text.
//
// Columns: 0 the entry text, 1 the class label, 2 the frequency (the table's own three), 3 the rank by frequency,
// 4 the share of all words in per cent, 5 the number of written forms counted on the entry, and for a corpus of
// several files 6 on the frequency in each file. Forms and files come from a source asked only when a cell or a sort
// first needs them (finding them means running the analysis again).
class VocabularyRows final : public CListCtrl::RowSource {
public:
    static constexpr int kColumns = 6; // without the files' columns
    // What the source gives, per table row: the number of distinct written forms counted on it, and per file of a
    // corpus its words there (empty for a single text).
    struct EntryWords {
        std::vector<std::int64_t> forms;
        std::vector<std::vector<std::int64_t>> perFile;
    };
    using FormsSource = std::function<EntryWords()>;

    // `table` must outlive this object.
    explicit VocabularyRows(const VocabularyTable& table) : m_table(table) {}

    // The source of columns 5 on; without one they are empty. `files` is the number of files' columns.
    void SetFormsSource(FormsSource source, int files = 0) {
        m_formsSource = std::move(source);
        m_files = files;
    }
    // The number of columns: kColumns and one per file.
    int ColumnCount() const { return kColumns + m_files; }

    // Takes the table's current rows, in the current sort and filter, and forgets the forms; call after the table
    // changed, before the list is refreshed.
    void Rebuild();

    // Orders the rows by `column` (ascending = lowest first; the rank column: best rank first). Ties stand in German
    // dictionary order of their entries in both directions. A column outside 0..5 keeps the display order.
    void SortBy(int column, bool descending);

    // Shows only the rows whose entry text contains `text` (Windows-1252), letters compared without regard to case;
    // an empty text shows every row.
    void SetFilter(std::string_view text);

    int RowCount() const override { return static_cast<int>(m_shown.size()); }
    std::string_view CellText(int row, int column) const override;

    // The text of `column` of the table's row `tableRow`; empty outside the table or the columns.
    std::string TableCell(int tableRow, int column) const;

    // The table's row index of the shown `row`, or -1 outside 0..RowCount()-1.
    int TableRow(int row) const;

    // Every row of the table in the current order, the filter disregarded: table row indexes.
    const std::vector<int>& AllRows() const { return m_sorted; }

private:
    void ApplyFilter();
    // What the source gives, asked the first time.
    const EntryWords& Words() const;
    // The value a numeric column sorts `tableRow` by.
    std::int64_t NumericKey(int column, int tableRow) const;

    const VocabularyTable& m_table;
    std::vector<int> m_sorted; // every table row in the current order
    std::vector<int> m_shown;  // the rows of m_sorted that pass the filter
    std::vector<int> m_ranks;  // per table row
    std::int64_t m_words = 0;  // the words counted on the table's rows
    FormsSource m_formsSource;
    int m_files = 0;
    mutable std::optional<EntryWords> m_entryWords; // once asked for
    int m_sortColumn = -1;
    bool m_descending = false;
    std::string m_filter;       // lower-cased
    mutable std::string m_cell; // the text CellText last returned a view of
};
