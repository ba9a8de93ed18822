#include "core/StemProposal.h"

#include <array>
#include <span>

#include "core/Letters.h"
#include "core/WordClass.h"

namespace stem {
namespace {

enum class Initial { Capital, NotCapital, Any };

// One class of the rules: who may have a proposal, what it starts as, which suffixes replace it
// (each suffix that applies replaces it, so the last one wins), which whole words map to a fixed
// entry, and what is appended to a non-empty result.
struct ClassRules {
    std::int32_t wordClass;
    Initial initial;
    bool startsAsWord;
    std::span<const std::string_view> suffixes;
    std::span<const std::string_view> wholeWords;
    std::string_view wholeWordEntry;
    std::string_view appendIfNotEmpty;
};

constexpr std::array<std::string_view, 4> kNounSuffixes = {"es", "e", "en", "n"};
constexpr std::array<std::string_view, 8> kVerbSuffixes = {"e", "st", "t", "en", "te", "test", "tet", "ten"};
constexpr std::array<std::string_view, 4> kAdjectiveSuffixes = {"e", "en", "es", "er"};
constexpr std::array<std::string_view, 6> kArticleForms = {"der", "die", "das", "des", "dem", "den"};

constexpr std::array<ClassRules, 4> kRules = {{
    {Substantiv, Initial::Capital, true, kNounSuffixes, {}, {}, ""},
    {Verb, Initial::NotCapital, false, kVerbSuffixes, {}, {}, "en"},
    {Adjektiv, Initial::NotCapital, false, kAdjectiveSuffixes, {}, {}, ""},
    {Artikel, Initial::NotCapital, false, {}, kArticleForms, "der/die/das", ""},
}};

bool HasCapitalInitial(std::string_view word) {
    return !word.empty() && letters::IsCapital(static_cast<unsigned char>(word.front()));
}

Proposal ApplyRules(const ClassRules& rules, std::string_view word) {
    const bool capital = HasCapitalInitial(word);
    if ((rules.initial == Initial::Capital && !capital) || (rules.initial == Initial::NotCapital && capital)) {
        return {};
    }
    std::string_view proposal = rules.startsAsWord ? word : std::string_view{};
    for (const std::string_view suffix : rules.suffixes) {
        if (SuffixApplies(word, suffix)) {
            proposal = word.substr(0, word.size() - suffix.size());
        }
    }
    for (const std::string_view form : rules.wholeWords) {
        if (word == form) {
            proposal = rules.wholeWordEntry;
        }
    }
    return proposal.empty() ? Proposal{} : Proposal{proposal, rules.appendIfNotEmpty};
}

} // namespace

bool SuffixApplies(std::string_view word, std::string_view suffix) {
    if (suffix.size() > word.size()) {
        return false;
    }
    // A byte loop from the end: the suffixes are a few bytes long, too short for a library call, and
    // most fail on their last byte.
    const std::size_t start = word.size() - suffix.size();
    for (std::size_t i = suffix.size(); i-- > 0;) {
        if (word[start + i] != suffix[i]) {
            return false;
        }
    }
    // An earlier occurrence, overlapping the final one or not, lies wholly before the last byte.
    return word.substr(0, word.size() - 1).find(suffix) == std::string_view::npos;
}

Proposal Propose(std::string_view word, std::int32_t wordClass) {
    for (const ClassRules& rules : kRules) {
        if (rules.wordClass == wordClass) {
            return ApplyRules(rules, word);
        }
    }
    return {};
}

std::string ProposeStem(std::string_view word, std::int32_t wordClass) {
    return Propose(word, wordClass).str();
}

} // namespace stem
