#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"

class FullFormLexicon;
struct LexiconLayers;

// The entry of every word of a text, found by running the analysis again (see rerun::Run), for the views that need
// more than one entry's words: the written forms per entry and the collocates. Made for one view and dropped with it.
namespace settled_words {

// One word of the text: where it stands, its length (the word as written) and the table row it was settled on.
struct Word {
    std::size_t offset = 0;
    std::size_t length = 0;
    int row = -1;
};

// Every word of `text` in text order with its row, as a run with `answers`, `memory` and `wortschatz` settles it (see
// rerun::Run).
std::vector<Word> All(std::string_view text, const std::vector<Decision>& answers,
                      const LexiconLayers* memory = nullptr, const FullFormLexicon* wortschatz = nullptr);

// For every table row 0..rowCount-1: how many distinct written forms (byte for byte) of `words` (words of `text`)
// were settled on it; rows outside that range are left out.
std::vector<std::int64_t> FormsPerRow(std::string_view text, const std::vector<Word>& words, int rowCount);

} // namespace settled_words
