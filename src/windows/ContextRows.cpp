/*
 * Serves the list from a permutation: the occurrences stay in text order in m_found, and sorting
 * rewrites only m_order, which maps a row to its occurrence. CellText goes through Line to build
 * the context and keeps the last one, so the cells of one row share one build. Anything that
 * changes m_order must also drop that cached line.
 */
#include "windows/ContextRows.h"

#include <algorithm>
#include <numeric>

#include "core/GermanOrder.h"
#include "core/Letters.h"

namespace {

// The words of `text` (runs of letters), one space between them; the nearest word to the occurrence first when
// `nearestLast` (a left context is read from the word outwards).
std::string WordsOf(std::string_view text, bool nearestLast) {
    std::vector<std::string_view> words;
    letters::ForEachWord(text, [&words](std::string_view word) { words.push_back(word); });
    // A left context "sah den alten" becomes "alten den sah", so the comparison starts at the word
    // next to the occurrence.
    if (nearestLast) {
        std::reverse(words.begin(), words.end());
    }
    std::string joined;
    for (const std::string_view word : words) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word;
    }
    return joined;
}

} // namespace

ContextRows::ContextRows(std::string_view text, std::vector<occurrences::Occurrence> found)
    : m_text(text), m_found(std::move(found)), m_order(m_found.size()) {
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
}

void ContextRows::SortBy(int column, bool descending) {
    m_cachedRow = -1;
    // Starting again from text order lets the stable sort leave equal keys in that order, whatever
    // column was sorted before.
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    if (column < 0 || column > 2) {
        return;
    }
    std::vector<std::string> keys(m_found.size());
    for (std::size_t i = 0; i < m_found.size(); ++i) {
        const occurrences::ContextLine line = occurrences::Context(m_text, m_found[i]);
        keys[i] = column == 0 ? WordsOf(line.left, true) : column == 1 ? line.word : WordsOf(line.right, false);
    }
    std::vector<std::string> primary(keys.size());
    std::transform(keys.begin(), keys.end(), primary.begin(), german_order::PrimaryKey);
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = german_order::CompareKeyed(primary[a], keys[a], primary[b], keys[b]);
        // Turning the test round, rather than reversing the sorted result, keeps equal keys in
        // text order when descending too.
        return descending ? compared > 0 : compared < 0;
    });
}

occurrences::ContextLine ContextRows::Line(int row) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    return occurrences::Context(m_text, m_found[m_order[static_cast<std::size_t>(row)]]);
}

std::string_view ContextRows::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    // A returned view points into m_cached, so it holds only until a call for another row replaces
    // that line.
    if (row != m_cachedRow) {
        m_cached = Line(row);
        m_cachedRow = row;
    }
    switch (column) {
    case 0:
        return m_cached.left;
    case 1:
        return m_cached.word;
    case 2:
        return m_cached.right;
    default:
        return {};
    }
}

std::size_t ContextRows::LongestWord() const {
    std::size_t longest = 0;
    for (const occurrences::Occurrence& occurrence : m_found) {
        longest = std::max(longest, occurrence.length);
    }
    return longest;
}
