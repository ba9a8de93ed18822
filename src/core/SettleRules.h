#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/AnalysisHost.h"
#include "core/SettleTrail.h"
#include "core/StemProposal.h"
#include "core/WordClass.h"

// The rules that settle one word of an analysis run, written once over an abstract lookup so that
// every engine (the plain one that scans each word and the one that cuts the text in parallel) runs
// the same code of rules.
//
// A lookup `L` stands for one word of the text and offers:
//   using Key = ...;                  a text that can be looked up: the word, a stem, or nothing
//   Key Word();                       the word as written
//   Key LowerCased();                 the word with A-Z, Ä, Ö, Ü made lower case
//   Key Propose(Key of, WordClass k); the stem proposal of `of` (Word() or LowerCased()) for class k
//   static bool IsEmpty(Key);         true for "no proposal"
//   std::string_view Text(Key of);    the text of Word() or LowerCased()
//   std::string_view Suffix(Key proposal, Key of, WordClass k);
//                                     the suffix of the proposal Propose(of, k) made (stem::Propose's)
//   int Find(Key);                    the row whose entry text is the key, or -1 (always -1 when empty)
//   void Count(int row);              one more occurrence on `row`
//   bool SettleRemembered(bool sentenceStart, WordClass proposed);
//                                     files the word without asking when its answer is known; false if not
//   bool Ask(Key stem, WordClass k, const ProposalReason& reason);
//                                     the decision request, the answer filed; false when the host stopped
// and may offer:
//   bool HasLayers();                 whether the run has lexicon layers
//   std::optional<Settled> SettleByLayers(bool sentenceStart);
//                                     if so: settles a word that the layers know (counted, or asked about
//                                     with their proposal); std::nullopt when they do not
//
// The rules look the word as written up first, at every place; then the steps of their order (Rules) for
// the word's place, each as long as no row is found. What they looked up is written into a trail (see
// SettleTrail.h), from which the engines' caches are derived.
namespace settle {

inline constexpr std::array<WordClass, 3> kSentenceStartClasses = {WordClass::Verb, WordClass::Adjektiv,
                                                                   WordClass::Artikel};
inline constexpr std::array<WordClass, 4> kGuessClasses = {WordClass::Substantiv, WordClass::Verb, WordClass::Adjektiv,
                                                           WordClass::Artikel};

// A step of the rules after the word as written.
enum class Step : std::uint8_t {
    LowerCased,   // the word in lower case
    StemsOfLower, // the stems of the word in lower case in the classes `startClasses`, until one is found
    ClassGuess,   // the stem of the word as written in the first of `guessClasses` that has one, found or not
};

// The steps of one place, in order.
struct Steps {
    std::array<Step, 3> steps{};
    std::uint8_t count = 0;

    std::span<const Step> View() const {
        return std::span<const Step>(steps.data(), std::min<std::size_t>(count, steps.size()));
    }
};

// The order in which the rules look a word up. The lexicon layers of a lookup that has them have their say
// before the first step that proposes a stem (or after the last step, if none does).
struct Rules {
    Steps atStart;
    Steps inSentence;
    std::array<WordClass, 3> startClasses = kSentenceStartClasses;
    std::array<WordClass, 4> guessClasses = kGuessClasses;

    std::span<const Step> At(bool sentenceStart) const { return (sentenceStart ? atStart : inSentence).View(); }
};

// The program's rules: at a sentence start the word in lower case, its verb, adjective and article stems,
// then the class guess; inside a sentence the class guess alone.
inline constexpr Rules kRules = {
    Steps{{Step::LowerCased, Step::StemsOfLower, Step::ClassGuess}, 3},
    Steps{{Step::ClassGuess}, 1},
};

// How SettleWord settled a word.
enum class Settled { Counted, Asked, Stopped };

// One word on its way through the rules: what was looked up so far and what a question would propose.
template <class Key>
struct Way {
    Key word{};
    Key lower{}; // made by the first step that needs it
    bool lowerMade = false;
    int row = -1; // the row found, or -1
    Key stem{};   // the stem proposed last (every path that asks assigns it during this word)
    WordClass wordClass = WordClass::Sonstiges;
    // Where the class (and the stem) came from: the road, the form its rule looked at, and the proposal.
    ProposalReason::Road road = ProposalReason::Road::None;
    Key ruleWord{};
    Key classProposal{};
};

// Looks `key` up and writes it into `trail`: the row found, or -1.
template <class Lookup, class Trail, class Key>
[[gnu::always_inline]] inline int LookUp(Lookup& lookup, Trail& trail, const Key& key) {
    const int row = lookup.Find(key);
    trail.Looked(key, row != -1);
    return row;
}

// The word in lower case, made once.
template <class Lookup, class Key>
[[gnu::always_inline]] inline const Key& LowerOf(Lookup& lookup, Way<Key>& way) {
    if (!way.lowerMade) {
        way.lower = lookup.LowerCased();
        way.lowerMade = true;
    }
    return way.lower;
}

// Proposes the stem of `of` as a member of class `k` into way.stem (an empty proposal overwrites it too);
// if there is one, makes `k` the class and the proposal its source (by the road `byRule`, or as an article
// form), looks the stem up and returns true; false when `of` has no stem in that class.
template <class Lookup, class Trail, class Key>
[[gnu::always_inline]] inline bool TryStem(Lookup& lookup, Trail& trail, Way<Key>& way, const Key& of, WordClass k,
                                           ProposalReason::Road byRule) {
    way.stem = lookup.Propose(of, k);
    if (Lookup::IsEmpty(way.stem)) {
        return false;
    }
    way.wordClass = k;
    way.classProposal = way.stem;
    way.road = k == WordClass::Artikel ? ProposalReason::Road::ArticleForm : byRule;
    way.ruleWord = of;
    way.row = LookUp(lookup, trail, way.stem);
    return true;
}

// Takes `step` of the rules for a word not found yet.
template <class Lookup, class Trail, class Key>
[[gnu::always_inline]] inline void TakeStep(Lookup& lookup, Trail& trail, const Rules& rules, Step step,
                                            Way<Key>& way) {
    using Road = ProposalReason::Road;
    switch (step) {
    case Step::LowerCased:
        way.row = LookUp(lookup, trail, LowerOf(lookup, way));
        break;
    case Step::StemsOfLower: // each attempt overwrites the stem; the class is that of the last with a proposal
        for (const WordClass k : rules.startClasses) {
            if (way.row != -1) {
                break;
            }
            TryStem(lookup, trail, way, LowerOf(lookup, way), k, Road::SentenceStart);
        }
        break;
    case Step::ClassGuess: // the first class with a proposal ends it, found or not
        for (const WordClass k : rules.guessClasses) {
            if (way.wordClass != WordClass::Sonstiges || TryStem(lookup, trail, way, way.word, k, Road::ClassRule)) {
                break;
            }
        }
        break;
    }
}

// Asks about the word of `way`, which no row holds, with its proposal, unless an answer is remembered for
// it: Asked, Stopped when the host stopped the run, Counted when remembered.
template <class Lookup, class Key>
[[gnu::always_inline]] inline Settled AskAbout(Lookup& lookup, bool sentenceStart, const Way<Key>& way) {
    if (lookup.SettleRemembered(sentenceStart, way.wordClass)) {
        return Settled::Counted;
    }
    const Key stem = Lookup::IsEmpty(way.stem) ? way.word : way.stem;
    using Road = ProposalReason::Road;
    const Road road = way.road;
    const std::string_view ruleText = road == Road::None ? std::string_view{} : lookup.Text(way.ruleWord);
    const bool byRule = road == Road::ClassRule || road == Road::SentenceStart;
    const ProposalReason reason{road,
                                road == Road::None ? WordClass::Sonstiges : way.wordClass,
                                byRule ? lookup.Suffix(way.classProposal, way.ruleWord, way.wordClass)
                                       : std::string_view{},
                                ruleText,
                                {}};
    return lookup.Ask(stem, way.wordClass, reason) ? Settled::Asked : Settled::Stopped;
}

// Settles the word that `lookup` stands for by `rules`: counts it on the entry it is found under or asks
// the host. `sentenceStart` is the run's flag, `followedByDot` whether the byte right after the word is
// '.'. What was looked up goes into `trail` (a settle::Trail<Lookup::Key>, or NoTrail).
template <class Lookup, class Trail = NoTrail>
[[gnu::always_inline]] inline Settled SettleWord(Lookup& lookup, const Rules& rules, bool sentenceStart,
                                                 bool followedByDot, Trail&& trail = Trail{}) {
    using Key = typename Lookup::Key;
    using Road = ProposalReason::Road;
    Way<Key> way{lookup.Word()};
    way.ruleWord = way.word;
    way.row = LookUp(lookup, trail, way.word);

    // A lookup with lexicon layers settles the word there, if they know it, before any stem is proposed.
    bool layersHeard = false;
    const auto hearLayers = [&]() -> std::optional<Settled> {
        layersHeard = true;
        if constexpr (requires { lookup.SettleByLayers(sentenceStart); }) {
            if (lookup.HasLayers()) {
                trail.Consulted(); // what they settle depends on more than the keys
                return lookup.SettleByLayers(sentenceStart);
            }
        }
        return std::nullopt;
    };
    for (const Step step : rules.At(sentenceStart)) {
        if (way.row != -1) {
            break;
        }
        if (step != Step::LowerCased && !layersHeard) {
            if (const std::optional<Settled> settled = hearLayers()) {
                return *settled;
            }
        }
        TakeStep(lookup, trail, rules, step, way);
    }
    if (way.row == -1 && !layersHeard) {
        if (const std::optional<Settled> settled = hearLayers()) {
            return *settled;
        }
    }

    // Still no class, and a dot right after the word: an abbreviation.
    if (way.row == -1 && way.wordClass == WordClass::Sonstiges && followedByDot) {
        way.wordClass = WordClass::Abkuerzung;
        way.road = Road::Abbreviation;
        way.ruleWord = way.word;
    }

    // Settle: one more occurrence of the entry found, or ask, with the word itself when there is no stem.
    if (way.row != -1) {
        lookup.Count(way.row);
        return Settled::Counted;
    }
    return AskAbout(lookup, sentenceStart, way);
}

} // namespace settle
