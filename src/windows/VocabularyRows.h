#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/VocabularyTable.h"
#include "toolkit/CListCtrl.h"

// Shows a vocabulary table in a list control without copying a row: every cell is read from the table when the list
// asks for it. The rows stand in the table's display order (German dictionary order) until they are sorted by a
// column; a filter shows only the rows whose entry text contains a given text.
class VocabularyRows final : public CListCtrl::RowSource {
public:
    // `table` must outlive this object.
    explicit VocabularyRows(const VocabularyTable& table) : m_table(table) {}

    // Takes the table's current rows, in the current sort and filter; call after the table changed, before the list
    // is refreshed.
    void Rebuild();

    // Orders the rows by `column`: 0 the entry text in German dictionary order, 1 the class label, 2 the frequency
    // (ascending = lowest first). Ties of columns 1 and 2 stand in German dictionary order of their entries in both
    // directions. A column outside 0..2 keeps the display order.
    void SortBy(int column, bool descending);

    // Shows only the rows whose entry text contains `text` (Windows-1252), letters compared without regard to case;
    // an empty text shows every row.
    void SetFilter(std::string_view text);

    int RowCount() const override { return static_cast<int>(m_shown.size()); }
    std::string_view CellText(int row, int column) const override;

    // The table's row index of the shown `row`, or -1 outside 0..RowCount()-1.
    int TableRow(int row) const;

    // Every row of the table in the current order, the filter disregarded: table row indexes.
    const std::vector<int>& AllRows() const { return m_sorted; }

private:
    void ApplyFilter();

    const VocabularyTable& m_table;
    std::vector<int> m_sorted; // every table row in the current order
    std::vector<int> m_shown;  // the rows of m_sorted that pass the filter
    int m_sortColumn = -1;
    bool m_descending = false;
    std::string m_filter;       // lower-cased
    mutable std::string m_cell; // the text CellText last returned a view of
};
