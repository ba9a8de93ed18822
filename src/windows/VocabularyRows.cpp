/*
 * Maps the rows of a list to rows of the vocabulary table through two index vectors. Rebuild and
 * SortBy put every table row in order in m_sorted, and ApplyFilter derives m_shown from it, which
 * CellText then reads. Ranks, word total and form counts are kept between calls, so Rebuild has to
 * run after each change of the table, or they describe its earlier state.
 */
#include "windows/VocabularyRows.h"

#include <algorithm>

#include "core/GermanOrder.h"
#include "core/Letters.h"
#include "core/WordList.h"

namespace {

std::string LowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(letters::ToLower(static_cast<unsigned char>(c)));
    }
    return lower;
}

} // namespace

// The kept form counts are dropped before SortBy runs; otherwise a list sorted by column 5 would
// be ordered by the old ones. SortBy filters at its end, so ApplyFilter is called here only when
// no column was chosen yet.
void VocabularyRows::Rebuild() {
    m_sorted = m_table.SortedRows();
    m_ranks = word_list::Ranks(m_table);
    m_words = word_list::Words(m_table);
    m_entryWords.reset();
    if (m_sortColumn >= 0) {
        SortBy(m_sortColumn, m_descending);
        return;
    }
    ApplyFilter();
}

// An empty result is kept too, so the source runs at most once between two calls of Rebuild.
const VocabularyRows::EntryWords& VocabularyRows::Words() const {
    if (!m_entryWords) {
        m_entryWords = m_formsSource ? m_formsSource() : EntryWords{};
    }
    return *m_entryWords;
}

std::int64_t VocabularyRows::NumericKey(int column, int tableRow) const {
    switch (column) {
    case 3:
        return static_cast<std::size_t>(tableRow) < m_ranks.size() ? m_ranks[static_cast<std::size_t>(tableRow)] : 0;
    case 0:
    case 1:
    case 2:
    case 4:
        // The share in column 4 is this count over one common total, so sorting by the count gives
        // the same order without rounding.
        return m_table.GetItemData(tableRow);
    default: {
        // 5 the forms, 6 on the files: what the source gives, 0 where it has nothing for the row.
        const EntryWords& words = Words();
        // Column 7, for example, reads perFile[1]; with a single file that index is out of range
        // and the key is 0.
        const std::vector<std::int64_t>* values = column == 5 ? &words.forms
                                                  : static_cast<std::size_t>(column - 6) < words.perFile.size()
                                                      ? &words.perFile[static_cast<std::size_t>(column - 6)]
                                                      : nullptr;
        const auto at = static_cast<std::size_t>(tableRow);
        return values != nullptr && tableRow >= 0 && at < values->size() ? (*values)[at] : 0;
    }
    }
}

// Starts from dictionary order each time, so the result does not depend on earlier sorts. The
// column is remembered for Rebuild to repeat.
void VocabularyRows::SortBy(int column, bool descending) {
    m_sortColumn = column;
    m_descending = descending;
    std::vector<int> order = m_table.SortedRows(); // German dictionary order: the rank that breaks ties
    std::vector<std::size_t> rank(order.size());
    // Inverts the order: {2, 0, 1} gives row 2 rank 0, row 0 rank 1 and row 1 rank 2.
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[static_cast<std::size_t>(order[i])] = i;
    }
    const auto byRank = [&rank](int a, int b) {
        return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
    };
    if (column == 0 && descending) {
        std::reverse(order.begin(), order.end());
    } else if (column == 1) {
        std::vector<std::string> labels(order.size());
        for (const int row : order) {
            labels[static_cast<std::size_t>(row)] = m_table.GetItemText(row, 1);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int compared =
                german_order::Compare(labels[static_cast<std::size_t>(a)], labels[static_cast<std::size_t>(b)]);
            return compared != 0 ? (descending ? compared > 0 : compared < 0) : byRank(a, b);
        });
    } else if (column >= 2 && column < ColumnCount()) {
        // Keys are fetched once per row, not once per comparison; for columns from 5 on, the first
        // fetch may run the source.
        std::vector<std::int64_t> keys(order.size());
        for (const int row : order) {
            keys[static_cast<std::size_t>(row)] = NumericKey(column, row);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::int64_t left = keys[static_cast<std::size_t>(a)];
            const std::int64_t right = keys[static_cast<std::size_t>(b)];
            // Only the key comparison turns round when descending. With the ranks above and counts
            // 5, 3, 5 for rows 0, 1, 2, descending gives 2, 0, 1 and ascending 1, 2, 0: row 2
            // precedes row 0 both times.
            return left != right ? (descending ? left > right : left < right) : byRank(a, b);
        });
    }
    m_sorted = std::move(order);
    ApplyFilter();
}

void VocabularyRows::SetFilter(std::string_view text) {
    m_filter = LowerCased(text);
    ApplyFilter();
}

// Filters m_sorted afresh instead of narrowing m_shown, so a shorter filter brings rows back and
// the sort order is kept.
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

int VocabularyRows::TableRow(int row) const {
    return row >= 0 && row < RowCount() ? m_shown[static_cast<std::size_t>(row)] : -1;
}

// Takes a table row, not a shown one, so it also serves rows the filter hides.
std::string VocabularyRows::TableCell(int tableRow, int column) const {
    if (tableRow < 0 || tableRow >= m_table.GetItemCount()) {
        return {};
    }
    switch (column) {
    case 3:
        return std::to_string(NumericKey(3, tableRow));
    case 4:
        return word_list::ShareText(m_table.GetItemData(tableRow), m_words);
    case 0:
    case 1:
    case 2:
        return m_table.GetItemText(tableRow, column);
    default:
        // Without a source the cell stays empty rather than showing "0".
        return m_formsSource && column < ColumnCount() ? std::to_string(NumericKey(column, tableRow)) : std::string();
    }
}

std::string_view VocabularyRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    // The returned view points into m_cell, so the next call invalidates it; a caller that needs
    // two cells at once must copy the first.
    m_cell = TableCell(m_shown[static_cast<std::size_t>(row)], column);
    return m_cell;
}
