#include "windows/VocabularyRows.h"

std::string_view VocabularyRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    m_cell = m_table.GetItemText(m_order[static_cast<std::size_t>(row)], column);
    return m_cell;
}
