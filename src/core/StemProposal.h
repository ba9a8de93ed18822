#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stem {

// The stem under which `word` would be filed if it belonged to `wordClass`, by the fixed German
// suffix rules; empty when the word does not look like a member of that class (and always for
// Sonstiges, Abkuerzung and codes outside 0..5). `word` is expected to be a non-empty run of
// letters. Pure: reads nothing but its arguments.
std::string ProposeStem(std::string_view word, std::int32_t wordClass);

// True when `word` ends in `suffix` and the first occurrence of `suffix`, searching from the start,
// is that final one.
bool SuffixApplies(std::string_view word, std::string_view suffix);

} // namespace stem
