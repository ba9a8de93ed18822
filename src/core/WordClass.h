#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The word classes, in the order of the new-word window's radio buttons. Their codes 0-5 are the values
// exchanged with that window and written by the replay driver; a code outside 0-5 (no button checked)
// stays representable and has no label and no stem proposal.
enum class WordClass : std::int32_t {
    Sonstiges = 0,
    Substantiv = 1,
    Verb = 2,
    Abkuerzung = 3,
    Adjektiv = 4,
    Artikel = 5,
};

inline constexpr std::int32_t kWordClassCount = 6;

// The 32-bit code of `wordClass`.
constexpr std::int32_t WordClassCode(WordClass wordClass) {
    return static_cast<std::int32_t>(wordClass);
}

// The word class of `code`, any 32-bit value.
constexpr WordClass WordClassFromCode(std::int32_t code) {
    return static_cast<WordClass>(code);
}

// The label written into the table's "Wortart" column; empty for a code outside 0..5.
std::string_view ClassLabel(WordClass wordClass);
// The class whose label is `label` (Windows-1252), or std::nullopt.
std::optional<WordClass> ClassFromLabel(std::string_view label);
