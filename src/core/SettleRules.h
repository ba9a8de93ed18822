#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/AnalysisHost.h"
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
//   std::optional<Settled> SettleByLayers(bool sentenceStart);
//                                     settles a word that the lexicon layers know (counted, or asked about
//                                     with their proposal); std::nullopt when they do not
namespace settle {

inline constexpr std::array<WordClass, 3> kSentenceStartClasses = {WordClass::Verb, WordClass::Adjektiv,
                                                                   WordClass::Artikel};
inline constexpr std::array<WordClass, 4> kGuessClasses = {WordClass::Substantiv, WordClass::Verb, WordClass::Adjektiv,
                                                           WordClass::Artikel};

// How SettleWord settled a word.
enum class Settled { Counted, Asked, Stopped };

// Where the class (and the stem) of a word's proposal came from: the road, the form its rule looked at, and
// the proposal the class came from.
template <class Key>
struct ProposalSource {
    ProposalReason::Road& road;
    Key& ruleWord;
    Key& classProposal;
};

// Proposes the stem of `of` as a member of class `k` into `stem` (an empty proposal overwrites it too); if
// there is one, makes `k` the class and `source` its source (by the road `byRule`, or as an article form)
// and returns the row the stem is found on, or -1; std::nullopt when `of` has no stem in that class.
template <class Lookup, class Key>
[[gnu::always_inline]] inline std::optional<int> TryStem(Lookup& lookup, const Key& of, WordClass k,
                                                         ProposalReason::Road byRule, Key& stem, WordClass& wordClass,
                                                         ProposalSource<Key> source) {
    stem = lookup.Propose(of, k);
    if (Lookup::IsEmpty(stem)) {
        return std::nullopt;
    }
    wordClass = k;
    source.classProposal = stem;
    source.road = k == WordClass::Artikel ? ProposalReason::Road::ArticleForm : byRule;
    source.ruleWord = of;
    return lookup.Find(stem);
}

// Proposes stems and looks them up until one is found: at a sentence start the verb, adjective and article
// stems of `lower` (each attempt overwrites `stem`, the class is that of the last one with a proposal),
// then the class guess on `word` as written, where the first class with a proposal ends it, found or not.
// Returns the row found, or -1.
template <class Lookup, class Key>
[[gnu::always_inline]] inline int FindProposed(Lookup& lookup, const Key& word, const Key& lower, bool sentenceStart,
                                               Key& stem, WordClass& wordClass, ProposalSource<Key> source) {
    using Road = ProposalReason::Road;
    int idx = -1;
    if (sentenceStart) {
        for (const WordClass k : kSentenceStartClasses) {
            if (idx != -1) {
                break;
            }
            if (const std::optional<int> found =
                    TryStem(lookup, lower, k, Road::SentenceStart, stem, wordClass, source)) {
                idx = *found;
            }
        }
    }
    if (idx == -1) {
        for (const WordClass k : kGuessClasses) {
            if (wordClass != WordClass::Sonstiges) {
                break;
            }
            if (const std::optional<int> found = TryStem(lookup, word, k, Road::ClassRule, stem, wordClass, source)) {
                idx = *found;
            }
        }
    }
    return idx;
}

// Asks about `word`, which no row holds, with the proposal (`stem`, `wordClass`) from `source`, unless an
// answer is remembered for it: Asked, Stopped when the host stopped the run, Counted when remembered.
template <class Lookup, class Key>
[[gnu::always_inline]] inline Settled AskAbout(Lookup& lookup, const Key& word, bool sentenceStart, Key stem,
                                               WordClass wordClass, ProposalSource<Key> source) {
    if (lookup.SettleRemembered(sentenceStart, wordClass)) {
        return Settled::Counted;
    }
    if (Lookup::IsEmpty(stem)) {
        stem = word;
    }
    using Road = ProposalReason::Road;
    const Road road = source.road;
    const std::string_view ruleText = road == Road::None ? std::string_view{} : lookup.Text(source.ruleWord);
    const bool byRule = road == Road::ClassRule || road == Road::SentenceStart;
    const ProposalReason reason{road,
                                road == Road::None ? WordClass::Sonstiges : wordClass,
                                byRule ? lookup.Suffix(source.classProposal, source.ruleWord, wordClass)
                                       : std::string_view{},
                                ruleText,
                                {}};
    return lookup.Ask(stem, wordClass, reason) ? Settled::Asked : Settled::Stopped;
}

// Settles the word that `lookup` stands for: counts it on the entry it is found under or asks the
// host. `sentenceStart` is the run's flag, `followedByDot` whether the byte right after the word is '.'.
template <class Lookup>
[[gnu::always_inline]] inline Settled SettleWord(Lookup& lookup, bool sentenceStart, bool followedByDot) {
    using Key = typename Lookup::Key;
    using Road = ProposalReason::Road;
    const Key word = lookup.Word();
    Key stem{}; // every path that asks assigns it during this word
    WordClass wordClass = WordClass::Sonstiges;
    // Where the class (and the stem) came from: the road, and the form its rule looked at.
    Road road = Road::None;
    Key ruleWord = word;
    Key classProposal{}; // the proposal the class came from
    const ProposalSource<Key> source{road, ruleWord, classProposal};

    // The word as written.
    int idx = lookup.Find(word);

    // At a sentence start: the word in lower case, then (FindProposed) its verb, adjective and article stems.
    Key lower{};
    if (idx == -1 && sentenceStart) {
        lower = lookup.LowerCased();
        idx = lookup.Find(lower);
    }

    // A lookup with lexicon layers settles the word there, if they know it, before any stem is proposed.
    if constexpr (requires { lookup.SettleByLayers(sentenceStart); }) {
        if (idx == -1) {
            if (const std::optional<Settled> settled = lookup.SettleByLayers(sentenceStart)) {
                return *settled;
            }
        }
    }

    if (idx == -1) {
        idx = FindProposed(lookup, word, lower, sentenceStart, stem, wordClass, source);
    }

    // Still no class, and a dot right after the word: an abbreviation.
    if (idx == -1 && wordClass == WordClass::Sonstiges && followedByDot) {
        wordClass = WordClass::Abkuerzung;
        road = Road::Abbreviation;
        ruleWord = word;
    }

    // Settle: one more occurrence of the entry found, or ask, with the word itself when there is no stem.
    if (idx != -1) {
        lookup.Count(idx);
        return Settled::Counted;
    }
    return AskAbout(lookup, word, sentenceStart, stem, wordClass, source);
}

} // namespace settle
