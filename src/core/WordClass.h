#pragma once

#include <cstdint>
#include <string_view>

// The word class codes, in the order of the new-word window's radio buttons.
enum WordClass : std::int32_t {
    Sonstiges = 0,
    Substantiv = 1,
    Verb = 2,
    Abkuerzung = 3,
    Adjektiv = 4,
    Artikel = 5,
};

inline constexpr std::int32_t kWordClassCount = 6;

// The label written into the table's "Wortart" column; empty for a code outside 0..5.
std::string_view ClassLabel(std::int32_t wordClass);
