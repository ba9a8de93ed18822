/*
 * Keeps two lists of table row numbers: m_sorted holds every row in the current order, m_shown
 * those that pass the filter. Sorting replaces m_sorted and then filters again; a new filter only
 * derives m_shown afresh, so the order survives. The table itself is never rearranged, and
 * TableRow and CellText translate a shown position into a table row.
 */
#include "windows/VocabularyRows.h"

#include <algorithm>

#include "core/GermanOrder.h"
#include "core/Letters.h"

namespace {

std::string LowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char keeps bytes above 127, such as umlauts, from arriving as
        // negative values.
        c = static_cast<char>(letters::ToLower(static_cast<unsigned char>(c)));
    }
    return lower;
}

} // namespace

void VocabularyRows::Rebuild() {
    m_sorted = m_table.SortedRows();
    if (m_sortColumn >= 0) {
        // SortBy fetches the rows anew and applies the filter itself, hence the early return.
        SortBy(m_sortColumn, m_descending);
        return;
    }
    ApplyFilter();
}

void VocabularyRows::SortBy(int column, bool descending) {
    m_sortColumn = column;
    m_descending = descending;
    std::vector<int> order = m_table.SortedRows(); // German dictionary order: the rank that breaks ties
    std::vector<std::size_t> rank(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Inverts the order: for {2, 0, 1}, rank[2] is 0, rank[0] is 1 and rank[1] is 2. The row
        // numbers must therefore run from 0 to the row count less one.
        rank[static_cast<std::size_t>(order[i])] = i;
    }
    const auto byRank = [&rank](int a, int b) {
        return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
    };
    switch (column) {
    case 0:
        if (descending) {
            std::reverse(order.begin(), order.end());
        }
        break;
    case 1: {
        // Fetched once per row, so that the comparisons need not ask the table again.
        std::vector<std::string> labels(order.size());
        for (const int row : order) {
            labels[static_cast<std::size_t>(row)] = m_table.GetItemText(row, 1);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int compared =
                german_order::Compare(labels[static_cast<std::size_t>(a)], labels[static_cast<std::size_t>(b)]);
            return compared != 0 ? (descending ? compared > 0 : compared < 0) : byRank(a, b);
        });
        break;
    }
    case 2:
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::uint32_t left = m_table.GetItemData(a);
            const std::uint32_t right = m_table.GetItemData(b);
            // Equal values fall back to ascending dictionary order even when the column is sorted
            // descending.
            return left != right ? (descending ? left > right : left < right) : byRank(a, b);
        });
        break;
    default:
        break;
    }
    m_sorted = std::move(order);
    ApplyFilter();
}

void VocabularyRows::SetFilter(std::string_view text) {
    m_filter = LowerCased(text);
    ApplyFilter();
}

void VocabularyRows::ApplyFilter() {
    if (m_filter.empty()) {
        m_shown = m_sorted;
        return;
    }
    m_shown.clear();
    for (const int row : m_sorted) {
        if (LowerCased(m_table.GetItemText(row, 0)).find(m_filter) != std::string::npos) {
            m_shown.push_back(row);
        }
    }
}

// Gives -1 for a position outside the shown rows.
int VocabularyRows::TableRow(int row) const {
    return row >= 0 && row < RowCount() ? m_shown[static_cast<std::size_t>(row)] : -1;
}

std::string_view VocabularyRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    // The returned view refers to m_cell, which the next call overwrites.
    m_cell = m_table.GetItemText(m_shown[static_cast<std::size_t>(row)], column);
    return m_cell;
}
