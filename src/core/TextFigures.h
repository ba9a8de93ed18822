#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The figures of a text that a linguist reads beside the run's own: how many entries, how many distinct written
// forms, the type/token ratios and the mean word length. They come from a pass of their own over the text and from
// the finished table, so the run itself does no extra work for them.
namespace text_figures {

// The words of one part of the standardised type/token ratio.
inline constexpr std::int64_t kPartWords = 1000;

struct Figures {
    std::int64_t entries = 0;     // rows of the vocabulary table
    std::int64_t forms = 0;       // distinct words as written (byte for byte, so "Der" and "der" are two)
    std::int64_t foldedForms = 0; // distinct words with upper and lower case taken as one ("Der" = "der")
    std::int64_t words = 0;       // word occurrences, as the run counts them
    std::int64_t letters = 0;     // letters of all word occurrences
    // The standardised type/token ratio as a fraction: the case-folded forms of every whole part of kPartWords
    // consecutive words, summed, over the words of those parts (the mean of the parts' ratios, since every part
    // has the same length). A text shorter than one part counts as a single part: foldedForms over words.
    std::int64_t partTypes = 0;
    std::int64_t partWords = 0;
};

// The figures of `text` (words are maximal runs of letters, as the run cuts them) with `entries` rows in the table.
Figures Compute(std::string_view text, std::int64_t entries);

// `numerator` / `denominator` rounded half up to `places` decimal places, `separator` before the fraction ("0,667");
// zero (with its places) for a zero denominator. Both must be 0 or more.
std::string DecimalText(std::int64_t numerator, std::int64_t denominator, int places, char separator = ',');

// The type/token ratio: case-folded written forms per word, three places ("0,510"); "0,000" without words.
std::string TypeTokenRatioText(const Figures& figures, char separator = ',');

// Entries per word, three places; "0,000" without words.
std::string EntriesPerWordText(const Figures& figures, char separator = ',');

// The standardised type/token ratio (see Figures), three places; "0,000" without words.
std::string StandardisedRatioText(const Figures& figures, char separator = ',');

// Letters per word with one place ("4,5"); "0,0" without words.
std::string MeanWordLengthText(const Figures& figures, char separator = ',');

// One figure as the statistics window labels it (without the colon) and its value as shown there.
struct NamedFigure {
    std::string name; // Windows-1252
    std::string value;
};

// The figures in the order the window shows them: "Eintr\xE4ge", "Wortformen", "TTR", "Eintr\xE4ge je Wort",
// "STTR", "\xD8 Wortl\xE4nge", decimals with `separator`.
std::vector<NamedFigure> Named(const Figures& figures, char separator = ',');

} // namespace text_figures
