// The lexicon layers of a run with the Wortschatz: what memory holds for a word comes first, then the
// Wortschatz, and only then the rules' stem proposals (see RunRecord::SetWortschatz).

#include <algorithm>
#include <vector>

#include "core/Letters.h"
#include "core/RunRecord.h"
#include "core/StemProposal.h"

namespace {

using Reading = FullFormLexicon::Reading;

bool StartsCapitalised(std::string_view word) {
    const auto first = static_cast<unsigned char>(word.front());
    return (first >= 'A' && first <= 'Z') || first == 0xC4 || first == 0xD6 || first == 0xDC;
}

// The class the rules propose for `word` as written: the first class whose rule gives a stem.
WordClass GuessedClass(std::string_view word) {
    for (const WordClass k : settle::kGuessClasses) {
        if (!stem::Propose(word, k).empty()) {
            return k;
        }
    }
    return WordClass::Sonstiges;
}

// `first`'s readings, then those of `second` that `first` lacks, in their order.
std::vector<Reading> Joined(const FullFormLexicon& lexicon, std::span<const Reading> first,
                            std::span<const Reading> second) {
    std::vector<Reading> readings(first.begin(), first.end());
    for (const Reading& reading : second) {
        const bool known = std::any_of(readings.begin(), readings.end(), [&](const Reading& held) {
            return held.wordClass == reading.wordClass && lexicon.Lemma(held) == lexicon.Lemma(reading);
        });
        if (!known) {
            readings.push_back(reading);
        }
    }
    return readings;
}

// "»Essen« Substantiv oder »essen« Verb": the readings, the last joined by "oder".
std::string ReadingsText(const FullFormLexicon& lexicon, std::span<const Reading> readings) {
    std::string text;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (i > 0) {
            text += i + 1 == readings.size() ? " oder " : ", ";
        }
        text += '\xBB';
        text += lexicon.Lemma(readings[i]);
        text += "\xAB ";
        text += ClassLabel(readings[i].wordClass);
    }
    return text;
}

} // namespace

std::optional<settle::Settled> RunRecord::SettleByLayers(const letters::WordSpan& span, bool sentenceStart,
                                                         RunState& state) {
    const std::string_view word = span.word;
    if (m_memory != nullptr && SettleRemembered(word, sentenceStart, GuessedClass(word), state)) {
        return settle::Settled::Counted;
    }
    const std::span<const Reading> asWritten = m_wortschatz->ReadingsOf(word, span.hash);
    if (sentenceStart) {
        const std::string_view lower = letters::LowerCased(word, state.lower);
        const std::span<const Reading> lowerCased =
            lower == word ? std::span<const Reading>{} : m_wortschatz->ReadingsOf(lower);
        if (!asWritten.empty() || !lowerCased.empty()) {
            const std::vector<Reading> readings = Joined(*m_wortschatz, asWritten, lowerCased);
            return SettleOnReadings(span, readings, state);
        }
        return std::nullopt;
    }
    if (!asWritten.empty()) {
        return SettleOnReadings(span, asWritten, state);
    }
    if (!StartsCapitalised(word)) {
        return std::nullopt;
    }
    // A capitalised word at the start of a line or a heading, which the rules do not take as a sentence start:
    // in lower case, as the table, memory and the Wortschatz know it.
    const std::string_view lower = letters::LowerCased(word, state.lower);
    const int rowsBefore = m_listWords.GetItemCount();
    if (const int row = FindOrRecall(lower); row != -1) {
        if (row >= rowsBefore) {
            ++m_nRemembered; // a remembered entry, brought into the table for this word
        }
        CountOccurrence(row);
        return settle::Settled::Counted;
    }
    if (m_memory != nullptr && SettleRemembered(lower, false, GuessedClass(word), state)) {
        return settle::Settled::Counted;
    }
    const std::span<const Reading> lowerCased = m_wortschatz->ReadingsOf(lower);
    if (lowerCased.empty()) {
        return std::nullopt;
    }
    return SettleOnReadings(span, lowerCased, state);
}

settle::Settled RunRecord::SettleOnReadings(const letters::WordSpan& span, std::span<const Reading> readings,
                                            RunState& state) {
    const Reading& preferred = readings.front();
    const std::string_view lemma = m_wortschatz->Lemma(preferred);
    if (readings.size() == 1) {
        FileAnswer(lemma, preferred.wordClass, std::nullopt); // a shipped reading: its entry is not learned
        ++m_nWortschatz;
        return settle::Settled::Counted;
    }
    const std::string detail = ReadingsText(*m_wortschatz, readings);
    ProposalReason reason;
    reason.road = ProposalReason::Road::Wortschatz;
    reason.ruleClass = preferred.wordClass;
    reason.ruleWord = span.word;
    reason.detail = detail;
    const DecisionRequest request{
        span.word,           lemma, preferred.wordClass, span.end - span.word.size(), state.wordNumber,
        state.decisions + 1, reason};
    return RecordDecision(request) ? settle::Settled::Asked : settle::Settled::Stopped;
}
