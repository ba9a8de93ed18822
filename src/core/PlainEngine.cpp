#include "core/PlainEngine.h"

#include <array>
#include <optional>
#include <span>

#include "core/Letters.h"
#include "core/SettleRules.h"
#include "core/StemProposal.h"
#include "core/TextHash.h"
#include "core/WordClass.h"

// One word of the plain loop as the rules see it: keys are texts (a word, the lower-cased word or a
// stem in two parts), looked up in the table's hash index and, while remembering, in memory.
class PlainEngine::PlainLookup {
public:
    using Key = stem::Proposal;
    using Trail = settle::Trail<Key>;

    PlainLookup(RunRecord& analysis, const letters::WordSpan& span, LoopState& state)
        : m_analysis(analysis), m_span(span), m_state(state), m_rowsBefore(analysis.m_listWords.GetItemCount()) {}

    Key Word() const { return Key{m_span.word, {}}; }
    Key LowerCased() const { return Key{letters::LowerCased(m_span.word, m_state.lower), {}}; }
    static Key Propose(const Key& of, WordClass k) { return stem::Propose(of.base, k); }
    static bool IsEmpty(const Key& key) { return key.empty(); }
    static std::string_view Text(const Key& of) { return of.base; }
    static std::string_view Suffix(const Key& proposal, const Key& /*of*/, WordClass /*k*/) { return proposal.suffix; }
    int Find(const Key& key) {
        std::uint32_t hash = m_span.hash; // the word itself, hashed by the scan
        int row = -1;
        if (IsView(key, m_span.word)) {
            row = m_analysis.FindOrRecall(m_span.word, hash);
        } else {
            hash = text_hash::Hash(key.base, key.ending);
            m_lastKey = key;
            m_lastHash = hash;
            row = m_analysis.FindOrRecall(key, hash);
        }
        if (m_finds < m_hashes.size()) {
            m_hashes[m_finds] = hash;
        }
        ++m_finds;
        return row;
    }
    void Count(int row) {
        if (row >= m_rowsBefore) {
            m_analysis.CountRecalled(row); // a row from here on was recalled from memory for this word
        }
        m_countedRow = row;
        m_analysis.CountOccurrence(row);
    }
    bool SettleRemembered(bool sentenceStart, WordClass proposed) {
        return m_analysis.m_memory != nullptr &&
               m_analysis.SettleRemembered(m_span.word, sentenceStart, proposed, m_state);
    }
    bool HasLayers() const { return m_analysis.m_wortschatz != nullptr; }
    std::optional<settle::Settled> SettleByLayers(bool sentenceStart) {
        return m_analysis.SettleByLayers(m_span, sentenceStart, m_state);
    }
    bool Ask(const Key& stem, WordClass k, const ProposalReason& reason) {
        stem.AssignTo(m_state.stemText);
        const std::size_t offset = m_span.end - m_span.word.size();
        return m_analysis.RecordAskedDecision(DecisionRequest{m_span.word, m_state.stemText, k, offset,
                                                              m_state.wordNumber, m_state.decisions + 1, reason},
                                              HashOf(stem));
    }

    // After SettleWord with `trail`: notes in the run's memo what the trail says the next word of this form
    // will be found under, and that the rows made for this word are entries now.
    void NoteSettled(const Trail& trail, bool sentenceStart) {
        FormMemo& memo = m_state.memo;
        const settle::Keep keep = settle::WhatToKeep(trail, [this](const Key& key) { return IsWordText(key); });
        if (keep.reach == settle::Keep::Reach::Everywhere) {
            memo.Note(m_span.word, m_span.hash, m_countedRow, FormMemo::Road::AsWritten);
        } else if (keep.reach == settle::Keep::Reach::AtThisPlace) {
            std::array<std::uint32_t, Trail::kMostKeys> watched{};
            std::size_t count = 0;
            for (std::size_t i = 0; i < trail.Size(); ++i) {
                if ((keep.watched >> i & 1) != 0) {
                    watched[count++] = m_hashes[i];
                }
            }
            memo.Note(m_span.word, m_span.hash, m_countedRow,
                      sentenceStart ? FormMemo::Road::AtStart : FormMemo::Road::InSentence,
                      std::span<const std::uint32_t>(watched.data(), count));
        }
        const VocabularyTable& table = m_analysis.m_listWords;
        for (int row = m_rowsBefore; row < table.GetItemCount(); ++row) {
            const std::string_view text = table.EntryText(row);
            memo.BecameEntry(text, text_hash::Hash(text), row);
        }
    }

private:
    // Whether `key` is `text` itself, the very bytes and not a copy (the word, or the lower-cased word).
    static bool IsView(const Key& key, std::string_view text) {
        return key.ending.empty() && key.base.data() == text.data() && key.base.size() == text.size();
    }
    // text_hash::Hash of the text of `key`: the scan's for the word, the lookup's for the key looked up last
    // (the stem a question is asked with was, when it is not the word).
    std::uint32_t HashOf(const Key& key) const {
        if (IsView(key, m_span.word)) {
            return m_span.hash;
        }
        if (key.base.data() == m_lastKey.base.data() && key.base.size() == m_lastKey.base.size() &&
            key.ending.data() == m_lastKey.ending.data() && key.ending.size() == m_lastKey.ending.size()) {
            return m_lastHash;
        }
        return text_hash::Hash(key.base, key.ending);
    }

    // Whether the text of `key` is the word's own.
    bool IsWordText(const Key& key) const {
        const std::string_view word = m_span.word;
        return key.base.size() + key.ending.size() == word.size() && word.starts_with(key.base) &&
               word.substr(key.base.size()) == key.ending;
    }

    RunRecord& m_analysis;
    const letters::WordSpan& m_span;
    LoopState& m_state;
    const int m_rowsBefore;
    int m_countedRow = -1; // the row the rules counted the word on, if they found one
    Key m_lastKey{};       // the key other than the word looked up last, and its hash
    std::uint32_t m_lastHash = 0;
    // The hash of each text the rules looked up, in the order of the trail, and how many they looked up.
    std::array<std::uint32_t, Trail::kMostKeys> m_hashes{};
    std::size_t m_finds = 0;
};

bool PlainEngine::Run(std::int64_t& wordCount, std::int64_t& decisionCount) {
    const std::string_view text = m_record.m_strAnalyse;
    LoopState state(m_record.m_listWords, text.size());
    letters::WordScanner scanner(text, 0, text.size());
    bool sentenceStart = true;
    std::int64_t words = wordCount;
    std::int64_t decisions = decisionCount;
    // The histogram and the observer kept here, apart from the members that the memo's byte-wide stores
    // would make the compiler load again for every word.
    std::array<std::uint32_t, RunRecord::kHistogramSlots> lengths{};
    SettleObserver* const observer = m_observer;
    const bool remembering = m_record.Remembers();
    const auto end = [&] {
        state.memo.CountPending();
        for (std::size_t length = 0; length < RunRecord::kHistogramSlots; ++length) {
            m_record.m_anLengths[length] += lengths[length];
        }
        wordCount = words;
        decisionCount = decisions;
    };
    letters::WordSpan current;
    while (scanner.Next(current)) {
        ++words;
        if (current.word.size() < RunRecord::kHistogramSlots) {
            ++lengths[current.word.size()];
        }
        sentenceStart = sentenceStart || current.afterSentenceEnd;
        // While remembering, a form goes where it went first, which the memo's roads do not keep to.
        if (const int noted = remembering || !m_useMemo
                                  ? -1
                                  : state.memo.Count(current.word, current.hash, sentenceStart,
                                                     text.size() - (current.end - current.word.size()));
            noted != -1) {
            m_record.m_settledRow = noted; // the rules would find the same row again
        } else if (!remembering || !m_record.SettleRecorded(current.word, sentenceStart)) {
            state.wordNumber = words;
            state.decisions = decisions;
            const settle::Settled settled = SettleLongWay(current, sentenceStart, state);
            if (settled == settle::Settled::Stopped) {
                end();
                return false;
            }
            if (settled == settle::Settled::Asked) {
                ++decisions;
            }
        }
        if (observer != nullptr) {
            observer->OnWordSettled(current.end - current.word.size(), m_record.m_settledRow);
        }
        sentenceStart = false;
    }
    end();
    return true;
}

settle::Settled PlainEngine::SettleLongWay(const letters::WordSpan& word, bool sentenceStart, LoopState& state) {
    const std::string_view text = m_record.m_strAnalyse;
    const bool followedByDot = word.end < text.size() && text[word.end] == '.';
    m_record.m_wordAtStart = sentenceStart;
    PlainLookup lookup(m_record, word, state);
    PlainLookup::Trail trail;
    const settle::Settled settled = settle::SettleWord(lookup, m_rules, sentenceStart, followedByDot, trail);
    if (!m_record.Remembers()) {
        if (m_useMemo) {
            lookup.NoteSettled(trail, sentenceStart);
        }
    } else if (settled == settle::Settled::Counted) { // an answer was recorded when it was given
        m_record.RecordSettled(word.word, sentenceStart, m_record.m_settledRow, trail.Found() == 0);
    }
    return settled;
}
