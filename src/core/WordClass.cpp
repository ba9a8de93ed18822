/*
 * Maps word classes to labels and back through one array indexed by class code, so both directions
 * agree.
 */
#include "core/WordClass.h"

#include <array>

std::string_view ClassLabel(WordClass wordClass) {
    static constexpr std::array<std::string_view, kWordClassCount> kLabels = {
        "Sonstiges", "Substantiv", "Verb", "Abk\xFCrzung", "Adjektiv", "Artikel",
    };
    const std::int32_t code = WordClassCode(wordClass);
    if (code < 0 || code >= kWordClassCount) {
        return {};
    }
    return kLabels[static_cast<std::size_t>(code)];
}

std::optional<WordClass> ClassFromLabel(std::string_view label) {
    // Tries codes 0 to 5 only, so an empty label, which other codes yield, matches nothing.
    for (std::int32_t code = 0; code < kWordClassCount; ++code) {
        if (ClassLabel(WordClassFromCode(code)) == label) {
            return WordClassFromCode(code);
        }
    }
    return std::nullopt;
}
