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

std::string ApplyRules(const ClassRules& rules, std::string_view word) {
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
    std::string result(proposal);
    if (!result.empty()) {
        result += rules.appendIfNotEmpty;
    }
    return result;
}

} // namespace

bool SuffixApplies(std::string_view word, std::string_view suffix) {
    if (suffix.size() > word.size()) {
        return false;
    }
    return word.find(suffix) == word.size() - suffix.size();
}

std::string ProposeStem(std::string_view word, std::int32_t wordClass) {
    for (const ClassRules& rules : kRules) {
        if (rules.wordClass == wordClass) {
            return ApplyRules(rules, word);
        }
    }
    return {};
}

} // namespace stem
