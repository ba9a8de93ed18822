#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Occurrences.h"
#include "toolkit/CListCtrl.h"

// The occurrences of an entry as the lines of a keyword-in-context list (columns 0 "Links", 1 "Wort", 2 "Rechts"),
// in text order until sorted. A line is made from the text only when the list asks for it, so a list of any length
// opens at once.
class ContextRows final : public CListCtrl::RowSource {
public:
    // `text` (the analysed text) must outlive this object; `found` are occurrences in it, in text order.
    ContextRows(std::string_view text, std::vector<occurrences::Occurrence> found);

    // Orders the lines by `column`: 0 the words of the left context from the nearest one outwards, 1 the word, 2 the
    // words of the right context from the nearest one on; in German dictionary order, separators disregarded, equal
    // keys in text order. `descending` reverses the order of the keys. Another column gives text order.
    void SortBy(int column, bool descending);

    int RowCount() const override { return static_cast<int>(m_order.size()); }
    std::string_view CellText(int row, int column) const override;

    // The line of `row` as shown; empty parts outside 0..RowCount()-1.
    occurrences::ContextLine Line(int row) const;
    // The longest word of the lines, in characters.
    std::size_t LongestWord() const;

private:
    std::string_view m_text;
    std::vector<occurrences::Occurrence> m_found;
    std::vector<std::size_t> m_order; // indexes into m_found
    mutable int m_cachedRow = -1;     // the row whose line m_cached holds
    mutable occurrences::ContextLine m_cached;
};
