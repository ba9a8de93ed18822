#pragma once

#include <string>
#include <string_view>

#include "core/WordClass.h"

namespace stem {

// The entry under which every article form is filed.
inline constexpr std::string_view kArticleEntry = "der/die/das";

// The entry text a decision for `stem` in `wordClass` is filed under: every article under kArticleEntry, any
// other word under its stem.
inline std::string_view EntryFor(std::string_view stem, WordClass wordClass) {
    return wordClass == WordClass::Artikel ? kArticleEntry : stem;
}

// A stem proposal without copying: `base` (a view into the word, or a fixed entry text) followed by
// `ending`. No proposal when `base` is empty. `suffix` names the rule that made it: the suffix it took
// off the word, empty when no suffix rule applied (the word kept as it is, or a whole-word entry).
struct Proposal {
    std::string_view base;
    std::string_view ending;
    std::string_view suffix = {};

    bool empty() const { return base.empty(); }
    std::string str() const { return std::string(base).append(ending); }
    // Replaces the content of `out` with the proposal, reusing its storage.
    void AssignTo(std::string& out) const { out.assign(base).append(ending); }
};

// As ProposeStem, as a view: valid as long as `word` is.
Proposal Propose(std::string_view word, WordClass wordClass);

// The stem under which `word` would be filed if it belonged to `wordClass`, by the fixed German
// suffix rules; empty when the word does not look like a member of that class (and always for
// Sonstiges, Abkuerzung and codes outside 0..5). `word` is expected to be a non-empty run of
// letters. Pure: reads nothing but its arguments.
std::string ProposeStem(std::string_view word, WordClass wordClass);

// True when `word` ends in `suffix` and the first occurrence of `suffix`, searching from the start,
// is that final one.
bool SuffixApplies(std::string_view word, std::string_view suffix);

} // namespace stem
