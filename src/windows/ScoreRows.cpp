/*
 * Holds table rows in the order given and shows them through m_order, a list of indexes that
 * SortBy rearranges. The rows in m_rows stay as they are after construction, so At, CellText and
 * ShownCells only look up the index behind a shown row.
 */
#include "windows/ScoreRows.h"

#include <algorithm>
#include <numeric>

#include "core/GermanOrder.h"
#include "toolkit/Windows1252.h"

// m_order takes its size from m_rows, as the parameter has been moved from by then; this relies on
// the order in which the members are declared.
ScoreRows::ScoreRows(std::vector<Row> rows, std::vector<bool> numeric)
    : m_rows(std::move(rows)), m_numeric(std::move(numeric)), m_order(m_rows.size()) {
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
}

void ScoreRows::SortBy(int column, bool descending) {
    // Starting from the given order again keeps ties independent of earlier sorts.
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    if (column < 0 || static_cast<std::size_t>(column) >= m_numeric.size()) {
        return;
    }
    const auto at = static_cast<std::size_t>(column);
    const auto compare = [this, at](std::size_t a, std::size_t b) {
        const Row& x = m_rows[a];
        const Row& y = m_rows[b];
        if (m_numeric[at]) {
            const double left = at < x.numbers.size() ? x.numbers[at] : 0;
            const double right = at < y.numbers.size() ? y.numbers[at] : 0;
            return left < right ? -1 : left > right ? 1 : 0;
        }
        return german_order::Compare(at < x.cells.size() ? x.cells[at] : std::string(),
                                     at < y.cells.size() ? y.cells[at] : std::string());
    };
    // Descending turns the comparison round, not the finished list, so ties keep their order: the
    // numbers 5, 9, 5 give the indexes 1, 0, 2, and ascending 0, 2, 1.
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = compare(a, b);
        return descending ? compared > 0 : compared < 0;
    });
}

std::string_view ScoreRows::CellText(int row, int column) const {
    const Row* shown = At(row);
    if (shown == nullptr || column < 0 || static_cast<std::size_t>(column) >= shown->cells.size()) {
        return {};
    }
    // The view points into m_rows and stays valid through a sort.
    return shown->cells[static_cast<std::size_t>(column)];
}

const ScoreRows::Row* ScoreRows::At(int row) const {
    return row >= 0 && row < RowCount() ? &m_rows[m_order[static_cast<std::size_t>(row)]] : nullptr;
}

std::vector<QStringList> ScoreRows::ShownCells() const {
    std::vector<QStringList> cells;
    cells.reserve(m_order.size());
    for (const std::size_t index : m_order) {
        QStringList row;
        for (const std::string& cell : m_rows[index].cells) {
            row.append(FromWindows1252(cell));
        }
        cells.push_back(std::move(row));
    }
    return cells;
}

workbook::Sheet ScoreRows::Sheet(const QString& name, const QStringList& headings) const {
    return workbook::Sheet{name, headings, ShownCells(), m_numeric};
}
