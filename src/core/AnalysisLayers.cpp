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
    return letters::IsCapital(static_cast<unsigned char>(word.front()));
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

// Whether only blanks and list marks ("*", "-", "\x95") stand between the start of its line and `offset`.
bool AtLineStart(std::string_view text, std::size_t offset) {
    for (; offset > 0; --offset) {
        const char c = text[offset - 1];
        if (c == '\n' || c == '\r') {
            return true;
        }
        if (c != ' ' && c != '\t' && c != '*' && c != '-' && c != '\x95') {
            return false;
        }
    }
    return true;
}

// `c` in upper case (A-Z, ä, ö, ü) or in lower case (A-Z, Ä, Ö, Ü); other bytes as they are.
char UpperCased(char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool lower = (byte >= 'a' && byte <= 'z') || byte == 0xE4 || byte == 0xF6 || byte == 0xFC;
    return lower ? static_cast<char>(byte - 0x20) : c;
}
char LowerCased(char c) {
    return static_cast<char>(letters::ToLower(static_cast<unsigned char>(c)));
}

// A noun whose end is a noun form of the Wortschatz: where that head starts, and the head's noun reading.
struct Compound {
    std::size_t headAt = 0;
    Reading head;
};

// The first part of a compound without its joint is at least this long, the head at least kShortestHead letters.
constexpr std::size_t kShortestFirstPart = 3;
constexpr std::size_t kShortestHead = 4;

// The length of `first` without the joint it ends in (-es-, -en-, -er-, -s-, -n-, -e-; the longest that fits).
std::size_t WithoutJoint(std::string_view first) {
    for (const std::string_view joint : {"es", "en", "er", "s", "n", "e"}) {
        if (first.ends_with(joint)) {
            return first.size() - joint.size();
        }
    }
    return first.size();
}

// The compound reading of the capitalised `word` with the longest head written in lower case inside it ("Paket" +
// "verwaltungen"), or std::nullopt. `head` is a buffer for the head capitalised.
std::optional<Compound> FindCompound(const FullFormLexicon& lexicon, std::string_view word, std::string& head) {
    for (std::size_t at = kShortestFirstPart; at + kShortestHead <= word.size(); ++at) {
        if (LowerCased(word[at]) != word[at] || WithoutJoint(word.substr(0, at)) < kShortestFirstPart) {
            continue; // a head starts in lower case, after a first part long enough
        }
        head.assign(word.substr(at));
        head.front() = UpperCased(head.front());
        for (const Reading& reading : lexicon.ReadingsOf(head)) {
            if (reading.wordClass == WordClass::Substantiv) {
                return Compound{at, reading};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<settle::Settled> RunRecord::SettleByLayers(const letters::WordSpan& span, bool sentenceStart,
                                                         RunState& state) {
    const std::string_view word = span.word;
    if (const auto answered = state.layerAnswers.find(word); answered != state.layerAnswers.end()) {
        CountOccurrence(answered->second);
        return settle::Settled::Counted;
    }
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
        return SettleCompound(span, state);
    }
    if (!asWritten.empty()) {
        return SettleOnReadings(span, asWritten, state);
    }
    if (!StartsCapitalised(word)) {
        return std::nullopt;
    }
    // A capitalised word found nowhere as written: in lower case, as the table and memory know it (a pronoun after
    // a colon, a line or heading start, which the rules do not take as a sentence start), and, at the start of a
    // line, as the Wortschatz knows it; inside a line a capitalised word of the open classes is a noun.
    const std::string_view lower = letters::LowerCased(word, state.lower);
    const int rowsBefore = m_listWords.GetItemCount();
    if (const int row = FindOrRecall(lower); row != -1) {
        if (row >= rowsBefore) {
            CountRecalled(row); // a remembered entry, brought into the table for this word
        }
        CountOccurrence(row);
        return settle::Settled::Counted;
    }
    if (m_memory != nullptr && SettleRemembered(lower, false, GuessedClass(word), state)) {
        return settle::Settled::Counted;
    }
    const std::span<const Reading> lowerCased = AtLineStart(m_strAnalyse, span.end - word.size())
                                                    ? m_wortschatz->ReadingsOf(lower)
                                                    : std::span<const Reading>{};
    if (lowerCased.empty()) {
        return SettleCompound(span, state);
    }
    return SettleOnReadings(span, lowerCased, state);
}

std::optional<settle::Settled> RunRecord::SettleCompound(const letters::WordSpan& span, RunState& state) {
    const std::string_view word = span.word;
    if (!StartsCapitalised(word)) {
        return std::nullopt;
    }
    const std::optional<Compound> compound = FindCompound(*m_wortschatz, word, state.stemText);
    if (!compound) {
        return std::nullopt;
    }
    const std::string_view headLemma = m_wortschatz->Lemma(compound->head);
    std::string lemma(word.substr(0, compound->headAt));
    lemma += LowerCased(headLemma.front());
    lemma += headLemma.substr(1);
    // "…verwaltungen zu …verwaltung": the head as written, then the lemma's end from the same place.
    const std::string detail =
        "\x85" + std::string(word.substr(compound->headAt)) + " zu \x85" + lemma.substr(compound->headAt);
    ProposalReason reason;
    reason.road = ProposalReason::Road::Compound;
    reason.ruleClass = WordClass::Substantiv;
    reason.ruleWord = word;
    reason.detail = detail;
    const DecisionRequest request{
        word, lemma, WordClass::Substantiv, span.end - word.size(), state.wordNumber, state.decisions + 1, reason};
    return AskThroughLayer(request, state);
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
    return AskThroughLayer(request, state);
}

settle::Settled RunRecord::AskThroughLayer(const DecisionRequest& request, RunState& state) {
    if (!RecordDecision(request)) {
        return settle::Settled::Stopped;
    }
    state.layerAnswers.emplace(std::string(request.word), m_settledRow);
    return settle::Settled::Asked;
}
