#pragma once

#include <cstdint>
#include <vector>

#include "core/Occurrences.h"
#include "core/SettledWords.h"
#include "core/VocabularyTable.h"

// The collocates of an entry: the entries whose words stand near the entry's occurrences. The span of an occurrence
// is the `span` words to its left and to its right; a word in several spans counts once, and the entry's own
// occurrences are never part of a span.
namespace collocates {

inline constexpr int kDefaultSpan = 5;
inline constexpr int kLongestSpan = 50;

struct Collocate {
    int row = -1;             // the collocate's table row
    std::int64_t inSpan = 0;  // its words inside the spans
    std::int64_t total = 0;   // its words in the whole text
    double logLikelihood = 0; // scores::LogLikelihood of the words in the spans against the other words of the
                              // text, and of the collocate's words against all other words
};

// The collocates of table row `row` among `words` (every word of the text in text order, see settled_words::All),
// `span` clamped to 1..kLongestSpan: every row with at least one word in the spans, highest score first, equal scores
// in German dictionary order of the entries of `table`, then by row. Empty when `row` has no word.
std::vector<Collocate> Of(const std::vector<settled_words::Word>& words, int row, int span,
                          const VocabularyTable& table);

// The occurrences of row `row` in whose span a word of `collocateRow` stands, in text order.
std::vector<occurrences::Occurrence> SharedLines(const std::vector<settled_words::Word>& words, int row,
                                                 int collocateRow, int span);

} // namespace collocates
