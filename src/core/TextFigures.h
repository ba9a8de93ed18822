#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The figures of a text that a linguist reads beside the run's own: how many entries, how many distinct written
// forms, the type/token ratio of entries to words and the mean word length. They come from a pass of their own over
// the text and from the finished table, so the run itself does no extra work for them.
namespace text_figures {

struct Figures {
    std::int64_t entries = 0; // rows of the vocabulary table
    std::int64_t forms = 0;   // distinct words as written (byte for byte, so "Der" and "der" are two)
    std::int64_t words = 0;   // word occurrences, as the run counts them
    std::int64_t letters = 0; // letters of all word occurrences
};

// The figures of `text` (words are maximal runs of letters, as the run cuts them) with `entries` rows in the table.
Figures Compute(std::string_view text, std::int64_t entries);

// Entries per word as a decimal fraction with three places and a decimal comma ("0,667"); "0,000" without words.
std::string TypeTokenRatioText(const Figures& figures);

// Letters per word with one place and a decimal comma ("4,5"); "0,0" without words.
std::string MeanWordLengthText(const Figures& figures);

} // namespace text_figures
