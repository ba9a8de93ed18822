#pragma once

#include <string>
#include <vector>

#include "core/VocabularyTable.h"
#include "toolkit/CListCtrl.h"

// Shows a vocabulary table in a list control, in the table's display order, without copying a row:
// every cell is read from the table when the list asks for it.
class VocabularyRows final : public CListCtrl::RowSource {
public:
    // `table` must outlive this object.
    explicit VocabularyRows(const VocabularyTable& table) : m_table(table) {}

    // Takes the table's current rows and order; call after the table changed, before the list is refreshed.
    void Rebuild() { m_order = m_table.SortedRows(); }

    int RowCount() const override { return static_cast<int>(m_order.size()); }
    std::string_view CellText(int row, int column) const override;

private:
    const VocabularyTable& m_table;
    std::vector<int> m_order;
    mutable std::string m_cell; // the text CellText last returned a view of
};
