#include "core/StemProposal.h"

#include <array>
#include <bit>
#include <span>

#include "core/Letters.h"
#include "core/WordClass.h"

namespace stem {
namespace {

enum class Initial { Capital, NotCapital };

// One class of the rules: who may have a proposal, what it starts as, which suffixes replace it
// (each suffix that applies replaces it, so the last one wins), which whole words map to a fixed
// entry, and what is appended to a non-empty result.
struct ClassRules {
    WordClass wordClass;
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
    {WordClass::Substantiv, Initial::Capital, true, kNounSuffixes, {}, {}, ""},
    {WordClass::Verb, Initial::NotCapital, false, kVerbSuffixes, {}, {}, "en"},
    {WordClass::Adjektiv, Initial::NotCapital, false, kAdjectiveSuffixes, {}, {}, ""},
    {WordClass::Artikel, Initial::NotCapital, false, {}, kArticleForms, kArticleEntry, ""},
}};

// For each rule row and each last byte of a word, the suffixes (bit i = suffix i) that end in that
// byte: only they can apply, so the others are never tested.
using SuffixMasks = std::array<std::array<std::uint16_t, 256>, kRules.size()>;

constexpr SuffixMasks MakeSuffixMasks() {
    SuffixMasks masks{};
    for (std::size_t row = 0; row < kRules.size(); ++row) {
        for (std::size_t i = 0; i < kRules[row].suffixes.size(); ++i) {
            const auto last = static_cast<unsigned char>(kRules[row].suffixes[i].back());
            masks[row][last] = static_cast<std::uint16_t>(masks[row][last] | (1u << i));
        }
    }
    return masks;
}

constexpr SuffixMasks kSuffixMasks = MakeSuffixMasks();

// True when `pattern` occurs in `text`; a plain loop, as both are a few bytes long.
bool Contains(std::string_view text, std::string_view pattern) {
    if (pattern.size() > text.size()) {
        return false;
    }
    for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < pattern.size() && text[start + i] == pattern[i]) {
            ++i;
        }
        if (i == pattern.size()) {
            return true;
        }
    }
    return false;
}

bool HasCapitalInitial(std::string_view word) {
    return !word.empty() && letters::IsCapital(static_cast<unsigned char>(word.front()));
}

Proposal ApplyRules(std::size_t row, std::string_view word) {
    const ClassRules& rules = kRules[row];
    const bool capital = HasCapitalInitial(word);
    if (word.empty() || (rules.initial == Initial::Capital && !capital) ||
        (rules.initial == Initial::NotCapital && capital)) {
        return {};
    }
    std::string_view proposal = rules.startsAsWord ? word : std::string_view{};
    std::string_view suffix;
    // The last suffix that applies wins, so the candidates are tried from the last one back.
    unsigned candidates = kSuffixMasks[row][static_cast<unsigned char>(word.back())];
    while (candidates != 0) {
        const auto i = static_cast<std::size_t>(std::bit_width(candidates) - 1);
        if (SuffixApplies(word, rules.suffixes[i])) {
            suffix = rules.suffixes[i];
            proposal = word.substr(0, word.size() - suffix.size());
            break;
        }
        candidates &= ~(1u << i);
    }
    for (const std::string_view form : rules.wholeWords) {
        if (word == form) {
            proposal = rules.wholeWordEntry;
            suffix = {};
        }
    }
    return proposal.empty() ? Proposal{} : Proposal{proposal, rules.appendIfNotEmpty, suffix};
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
    return !Contains(word.substr(0, word.size() - 1), suffix);
}

Proposal Propose(std::string_view word, WordClass wordClass) {
    for (std::size_t row = 0; row < kRules.size(); ++row) {
        if (kRules[row].wordClass == wordClass) {
            return ApplyRules(row, word);
        }
    }
    return {};
}

std::string ProposeStem(std::string_view word, WordClass wordClass) {
    return Propose(word, wordClass).str();
}

} // namespace stem
