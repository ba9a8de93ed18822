/*
 * Scores the rows whose words stand near the words of one table row, and picks the occurrences
 * that have a given row nearby. Of first marks the words under a span, then counts each row in
 * total and under the marks, and finally scores and sorts. SharedLines looks outwards from one
 * occurrence at a time instead. Both clamp the span alike and take its bounds from SpanAround, so
 * they agree on what is near.
 */
#include "core/Collocates.h"

#include <algorithm>

#include "core/GermanOrder.h"
#include "core/Scores.h"

namespace collocates {

namespace {

int ClampedSpan(int span) {
    return std::clamp(span, 1, kLongestSpan);
}

// The word indexes `span` words either side of `at`, clamped to the text.
std::pair<std::size_t, std::size_t> SpanAround(std::size_t at, int span, std::size_t words) {
    // At word 2 of 10 with a span of 5 this gives 0 to 8, the end excluded. The test keeps the
    // unsigned subtraction from wrapping. The range holds `at` itself, which the callers leave
    // out.
    const auto width = static_cast<std::size_t>(span);
    return {at > width ? at - width : 0, std::min(words, at + width + 1)};
}

} // namespace

std::vector<Collocate> Of(const std::vector<settled_words::Word>& words, int row, int span,
                          const VocabularyTable& table) {
    span = ClampedSpan(span);
    // One mark per word, so that overlapping spans count a word once.
    std::vector<char> inSpan(words.size(), 0);
    bool found = false;
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (words[at].row == row) {
            found = true;
            const auto [begin, end] = SpanAround(at, span, words.size());
            std::fill(inSpan.begin() + static_cast<std::ptrdiff_t>(begin),
                      inSpan.begin() + static_cast<std::ptrdiff_t>(end), 1);
        }
    }
    if (!found || row < 0) {
        return {};
    }
    const auto rows = static_cast<std::size_t>(std::max(table.GetItemCount(), row + 1));
    std::vector<std::int64_t> spanCounts(rows);
    std::vector<std::int64_t> totals(rows);
    std::int64_t spanWords = 0;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const int wordRow = words[at].row;
        if (wordRow < 0 || static_cast<std::size_t>(wordRow) >= rows) {
            continue;
        }
        ++totals[static_cast<std::size_t>(wordRow)];
        if (inSpan[at] != 0 && wordRow != row) {
            ++spanCounts[static_cast<std::size_t>(wordRow)];
            ++spanWords;
        }
    }
    const auto allWords = static_cast<std::int64_t>(words.size());
    std::vector<Collocate> scored;
    for (std::size_t r = 0; r < rows; ++r) {
        if (spanCounts[r] == 0) {
            continue;
        }
        // The four cells add up to all words: with 100 words, 20 in the spans, and a collocate
        // with 4 of its 10 there, they are 4, 16, 6 and 74. Words of `row` itself and words
        // without a usable row fall into the last.
        const std::int64_t a = spanCounts[r];
        const std::int64_t c = totals[r] - a;
        scored.push_back(
            {static_cast<int>(r), a, totals[r], scores::LogLikelihood(a, spanWords - a, c, allWords - spanWords - c)});
    }
    std::sort(scored.begin(), scored.end(), [&table](const Collocate& x, const Collocate& y) {
        if (x.logLikelihood != y.logLikelihood) {
            return x.logLikelihood > y.logLikelihood;
        }
        const int compared = german_order::Compare(table.EntryText(x.row), table.EntryText(y.row));
        // The row settles what is still equal, as std::sort keeps no order among equals.
        return compared != 0 ? compared < 0 : x.row < y.row;
    });
    return scored;
}

std::vector<occurrences::Occurrence> SharedLines(const std::vector<settled_words::Word>& words, int row,
                                                 int collocateRow, int span) {
    span = ClampedSpan(span);
    std::vector<occurrences::Occurrence> lines;
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (words[at].row != row) {
            continue;
        }
        const auto [begin, end] = SpanAround(at, span, words.size());
        for (std::size_t near = begin; near < end; ++near) {
            // `near != at` matters when both rows are the same: an occurrence is not its own
            // neighbour, but another one nearby is.
            if (words[near].row == collocateRow && near != at) {
                lines.push_back({words[at].offset, words[at].length});
                break;
            }
        }
    }
    return lines;
}

} // namespace collocates
