#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QStringList>

#include "toolkit/CListCtrl.h"
#include "toolkit/Workbook.h"

// The rows of a scored word list (collocates, keywords) for a list control: every cell a text, and the numeric
// columns sorted by their numbers. The rows stand in the order given until sorted by a column: text columns in
// German dictionary order, numeric ones by value; ties keep the order given (which is highest score first).
class ScoreRows final : public CListCtrl::RowSource {
public:
    struct Row {
        std::vector<std::string> cells; // Windows-1252
        std::vector<double> numbers;    // per cell: the value a numeric column sorts by (ignored for text columns)
        int id = -1;                    // what the row stands for, for the window
    };

    // `numeric[c]` tells whether column c sorts by number.
    ScoreRows(std::vector<Row> rows, std::vector<bool> numeric);

    // Orders the rows by `column` (see above); a column outside the rows gives the order given.
    void SortBy(int column, bool descending);

    int RowCount() const override { return static_cast<int>(m_order.size()); }
    std::string_view CellText(int row, int column) const override;

    // The row shown at `row`, or nullptr outside 0..RowCount()-1.
    const Row* At(int row) const;

    // The rows in the order shown under `headings`, as the sheet `name` that is saved or printed.
    workbook::Sheet Sheet(const QString& name, const QStringList& headings) const;

private:
    // The cells of every row in the order shown.
    std::vector<QStringList> ShownCells() const;

    std::vector<Row> m_rows;
    std::vector<bool> m_numeric;
    std::vector<std::size_t> m_order; // indexes into m_rows
};
