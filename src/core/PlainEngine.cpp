#include "core/PlainEngine.h"

#include <algorithm>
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

    PlainLookup(RunRecord& analysis, const letters::WordSpan& span, LoopState& state)
        : m_analysis(analysis), m_span(span), m_state(state), m_rowsBefore(analysis.m_listWords.GetItemCount()) {}

    Key Word() const { return Key{m_span.word, {}}; }
    Key LowerCased() const { return Key{letters::LowerCased(m_span.word, m_state.lower), {}}; }
    static Key Propose(const Key& of, WordClass k) { return stem::Propose(of.base, k); }
    static bool IsEmpty(const Key& key) { return key.empty(); }
    static std::string_view Text(const Key& of) { return of.base; }
    static std::string_view Suffix(const Key& proposal, const Key& /*of*/, WordClass /*k*/) { return proposal.suffix; }
    int Find(const Key& key) {
        if (IsView(key, m_span.word)) {
            m_wordRow = m_analysis.FindOrRecall(m_span.word, m_span.hash); // the word itself, hashed by the scan
            return m_wordRow;
        }
        const std::uint32_t hash = text_hash::Hash(key.base, key.ending);
        m_lastKey = key;
        m_lastHash = hash;
        const int row = m_analysis.FindOrRecall(key, hash);
        if (IsView(key, m_state.lower)) {
            m_lowerRow = row;
        }
        if (row == -1) {
            if (m_missed < m_missedHashes.size()) {
                m_missedHashes[m_missed] = hash;
            }
            ++m_missed;
        }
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
    std::optional<settle::Settled> SettleByLayers(bool sentenceStart) {
        if (m_analysis.m_wortschatz == nullptr) {
            return std::nullopt;
        }
        const std::optional<settle::Settled> settled = m_analysis.SettleByLayers(m_span, sentenceStart, m_state);
        m_asked = settled == settle::Settled::Asked;
        return settled;
    }
    bool Ask(const Key& stem, WordClass k, const ProposalReason& reason) {
        m_asked = true;
        stem.AssignTo(m_state.stemText);
        const std::size_t offset = m_span.end - m_span.word.size();
        if (!m_analysis.RecordAskedDecision(DecisionRequest{m_span.word, m_state.stemText, k, offset,
                                                            m_state.wordNumber, m_state.decisions + 1, reason},
                                            HashOf(stem))) {
            return false;
        }
        // Filed under the stem it was asked with, the word was counted on the row the rules look that stem up on.
        const int filed = m_analysis.m_settledRow;
        if (m_analysis.m_listWords.EntryText(filed) == m_state.stemText) {
            m_countedRow = filed;
        }
        return true;
    }

    // After SettleWord: whether the word was counted on the row of its own text (the rules find it there anywhere).
    bool CountedAsWritten() const { return m_countedRow != -1 && m_countedRow == m_wordRow; }

    // After SettleWord: notes in the run's memo what the next word of this form will be found under, and
    // that the rows made for this word are entries now.
    void NoteSettled(bool sentenceStart) {
        FormMemo& memo = m_state.memo;
        if (const std::optional<FormMemo::Road> road = RoadCounted(sentenceStart)) {
            memo.Note(m_span.word, m_span.hash, m_countedRow, *road,
                      std::span<const std::uint32_t>(m_missedHashes.data(), std::min(m_missed, m_missedHashes.size())));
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

    // The road by which the rules found the row the word was counted on, if the memo may keep it.
    std::optional<FormMemo::Road> RoadCounted(bool sentenceStart) const {
        if (m_countedRow == -1) {
            return std::nullopt;
        }
        if (m_countedRow == m_wordRow) {
            return FormMemo::Road::AsWritten;
        }
        if (!sentenceStart) {
            return FormMemo::Road::UnderStemInSentence; // inside a sentence, only stems are looked up after the word
        }
        if (m_countedRow == m_lowerRow) {
            return FormMemo::Road::LowerCasedAtStart;
        }
        if (!m_asked && m_missed <= m_missedHashes.size()) {
            return FormMemo::Road::UnderStemAtStart; // the texts looked up in vain are all watched
        }
        return std::nullopt;
    }

    RunRecord& m_analysis;
    const letters::WordSpan& m_span;
    LoopState& m_state;
    const int m_rowsBefore;
    int m_wordRow = -1;    // the row of the word as written, once looked up
    int m_lowerRow = -1;   // the row of the lower-cased word, once looked up
    int m_countedRow = -1; // the row the rules counted the word on, if they found one or filed it there
    bool m_asked = false;  // whether the host was asked about the word
    Key m_lastKey{};       // the key other than the word looked up last, and its hash
    std::uint32_t m_lastHash = 0;
    // The hashes of the texts other than the word that were looked up in vain, the first ones of them (the
    // rules look up at most four at a sentence start: the lower-cased word and three stems), and how many.
    std::array<std::uint32_t, 5> m_missedHashes{};
    std::size_t m_missed = 0;
};

namespace {

// The words of the text scanned kSlotsAhead words ahead of settling, in a ring (word n at n % kSlotsAhead).
// The lookups wait on memory, the scan does not: each word scanned fetches its slot of the memo's index into
// the cache, and kItemsAhead words ahead that slot fetches the form it names (see Run), so that they have
// arrived when the word is settled.
class ScanAhead {
public:
    static constexpr std::size_t kSlotsAhead = 16;
    static constexpr std::size_t kItemsAhead = 8;

    ScanAhead(std::string_view text, const FormMemo& memo) : m_scanner(text, 0, text.size()), m_memo(memo) {
        while (m_scanned < kSlotsAhead && !m_scannedAll) {
            Scan();
        }
    }

    // Scans the next word into the place of word Scanned() - kSlotsAhead, settled by now.
    [[gnu::always_inline]] void Scan() {
        // Written in place: a copy of a word made on the stack would wait for its hash to be stored. Past the
        // last word the scanner writes the empty word there, into the place of a word already settled.
        if (letters::WordSpan& span = m_ahead[m_scanned % kSlotsAhead]; m_scanner.Next(span)) {
            m_memo.Prefetch(span.hash);
            ++m_scanned;
        } else {
            m_scannedAll = true;
        }
    }
    // For the word kItemsAhead after word `n`: the form its memo slot names, or, for a word the memo seems not
    // to know, which goes the long way and looks it up in the table first, the table's index slot.
    [[gnu::always_inline]] void FetchLater(std::size_t n, const VocabularyTable& table) const {
        if (n + kItemsAhead < m_scanned) {
            if (const letters::WordSpan& later = (*this)[n + kItemsAhead]; !m_memo.PrefetchKnown(later.hash)) {
                table.PrefetchItem(later.hash);
            }
        }
    }
    std::size_t Scanned() const { return m_scanned; }
    const letters::WordSpan& operator[](std::size_t n) const { return m_ahead[n % kSlotsAhead]; }

private:
    std::array<letters::WordSpan, kSlotsAhead> m_ahead;
    letters::WordScanner m_scanner;
    const FormMemo& m_memo;
    std::size_t m_scanned = 0;
    bool m_scannedAll = false;
};

} // namespace

bool PlainEngine::Run(std::int64_t& wordCount, std::int64_t& decisionCount) {
    const std::string_view text = m_record.m_strAnalyse;
    LoopState state(m_record.m_listWords, text.size());
    ScanAhead ahead(text, state.memo);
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
    for (std::size_t n = 0; n < ahead.Scanned(); ++n) {
        const letters::WordSpan current = ahead[n];
        ahead.Scan(); // into the place `current` leaves
        ahead.FetchLater(n, m_record.m_listWords);
        ++words;
        if (current.word.size() < RunRecord::kHistogramSlots) {
            ++lengths[current.word.size()];
        }
        sentenceStart = sentenceStart || current.afterSentenceEnd;
        // While remembering, a form goes where it went first, which the memo's roads do not keep to.
        if (const int noted = remembering ? -1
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
    const settle::Settled settled = settle::SettleWord(lookup, sentenceStart, followedByDot);
    if (!m_record.Remembers()) {
        lookup.NoteSettled(sentenceStart);
    } else if (settled == settle::Settled::Counted) { // an answer was recorded when it was given
        m_record.RecordSettled(word.word, sentenceStart, m_record.m_settledRow, lookup.CountedAsWritten());
    }
    return settled;
}
