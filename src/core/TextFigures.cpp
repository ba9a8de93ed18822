/*
 * Counts words, letters and distinct forms in one pass over a text, then turns the counts into
 * decimal texts through one integer rounding routine.
 */
#include "core/TextFigures.h"

#include <vector>

#include "core/HashIndex.h"
#include "core/Letters.h"
#include "core/TextHash.h"

namespace text_figures {

namespace {

// `numerator` / `denominator` rounded to `places` decimal places, with a decimal comma; 0 for a zero denominator.
std::string DecimalText(std::int64_t numerator, std::int64_t denominator, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    // Doubling both sides adds half a unit before the division truncates: 2 / 3 to three places is
    // 4003 / 6 = 667.
    const std::int64_t scaled = denominator == 0 ? 0 : (numerator * scale * 2 + denominator) / (denominator * 2);
    std::string fraction = std::to_string(scaled % scale);
    // Restores leading zeros, "50" to "050"; `places` must be at least 1, or the subtraction
    // wraps.
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return std::to_string(scaled / scale) + "," + fraction;
}

} // namespace

Figures Compute(std::string_view text, std::int64_t entries) {
    Figures figures;
    figures.entries = entries;
    HashIndex index;
    // Views into `text`; a form's position here is its row in the index, so the row is taken
    // before the push.
    std::vector<std::string_view> forms;
    letters::ForEachWord(text, [&](std::string_view word) {
        ++figures.words;
        figures.letters += static_cast<std::int64_t>(word.size());
        const std::uint32_t hash = text_hash::Hash(word);
        // Comparing whole words keeps forms with equal hashes apart.
        if (index.Find(hash, [&](int row) { return forms[static_cast<std::size_t>(row)] == word; }) == -1) {
            index.Add(hash, static_cast<int>(forms.size()));
            forms.push_back(word);
        }
    });
    figures.forms = static_cast<std::int64_t>(forms.size());
    return figures;
}

std::string TypeTokenRatioText(const Figures& figures) {
    return DecimalText(figures.entries, figures.words, 3);
}

std::string MeanWordLengthText(const Figures& figures) {
    return DecimalText(figures.letters, figures.words, 1);
}

} // namespace text_figures
