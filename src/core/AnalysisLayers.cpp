// The lexicon layers of a run with the Wortschatz: what memory holds for a word comes first, then the
// Wortschatz, and only then the rules' stem proposals (see RunRecord::SetWortschatz).

#include <algorithm>
#include <vector>

#include "core/Letters.h"
#include "core/ReadingChoice.h"
#include "core/RunRecord.h"
#include "core/StemProposal.h"
#include "core/WordShape.h"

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

// A noun whose end is a noun form of the Wortschatz: where that head starts, the head's noun reading, and whether
// that reading is sure: the head has no noun reading of another lemma ("Listen": "Liste" or "List") and the first
// part is more than a verb's prefix ("Entsperren").
struct Compound {
    std::size_t headAt = 0;
    Reading head;
    bool sure = false;
};

// The first part of a compound without its joint is at least this long, the head at least kShortestHead letters.
constexpr std::size_t kShortestFirstPart = 3;
constexpr std::size_t kShortestHead = 4;

// The particles of three letters that end like a joint and are first parts of nouns ("Aushandlungen", "Einstieg").
constexpr std::array<std::string_view, 4> kShortParticles = {"Aus", "Ein", "Her", "Hin"};

// Whether `first` is at least kShortestFirstPart letters long without a joint it may end in (-es-, -en-, -er-, -s-,
// -n-, -e-): as a whole when it ends in none, else without the longest that fits, or as a whole when that is a word
// of the Wortschatz ("Leer" in "Leerzeichen") or a particle ("Aus" in "Aushandlungen").
bool LongEnoughFirstPart(const FullFormLexicon& lexicon, std::string_view first, std::string& lower) {
    if (std::find(kShortParticles.begin(), kShortParticles.end(), first) != kShortParticles.end()) {
        return true;
    }
    for (const std::string_view joint : {"es", "en", "er", "s", "n", "e"}) {
        if (first.ends_with(joint)) {
            return first.size() - joint.size() >= kShortestFirstPart ||
                   !lexicon.ReadingsOf(letters::LowerCased(first, lower)).empty() || !lexicon.ReadingsOf(first).empty();
        }
    }
    return first.size() >= kShortestFirstPart;
}

// The prefixes of verbs that make no first part of a compound: "Entsperren" is a verb's noun, not a kind of
// "Sperren".
constexpr std::array<std::string_view, 4> kVerbPrefixes = {"Ent", "Ver", "Zer", "Emp"};

// Whether the noun reading `first` of the head `head` is the only lemma of its noun readings, a noun that is the
// verb's infinitive written large ("das Sperren" beside "Sperre") left aside.
bool OnlyNounLemma(const FullFormLexicon& lexicon, std::span<const Reading> readings, const Reading& first,
                   std::string_view head) {
    return std::all_of(readings.begin(), readings.end(), [&](const Reading& reading) {
        const std::string_view lemma = lexicon.Lemma(reading);
        return reading.wordClass != WordClass::Substantiv || lemma == lexicon.Lemma(first) || lemma == head;
    });
}

// The compound reading of the capitalised `word` with the longest head written in lower case inside it ("Paket" +
// "verwaltungen"), or std::nullopt. `head` and `lower` are buffers.
std::optional<Compound> FindCompound(const FullFormLexicon& lexicon, std::string_view word, std::string& head,
                                     std::string& lower) {
    for (std::size_t at = kShortestFirstPart; at + kShortestHead <= word.size(); ++at) {
        if (LowerCased(word[at]) != word[at] || !LongEnoughFirstPart(lexicon, word.substr(0, at), lower)) {
            continue; // a head starts in lower case, after a first part long enough
        }
        head.assign(word.substr(at));
        head.front() = UpperCased(head.front());
        const std::span<const Reading> readings = lexicon.ReadingsOf(head);
        for (const Reading& reading : readings) {
            if (reading.wordClass == WordClass::Substantiv) {
                const bool prefix =
                    std::find(kVerbPrefixes.begin(), kVerbPrefixes.end(), word.substr(0, at)) != kVerbPrefixes.end();
                return Compound{at, reading, !prefix && OnlyNounLemma(lexicon, readings, reading, head)};
            }
        }
    }
    return std::nullopt;
}

// Whether a dot stands right after the word that ends at `end` of `text` (an abbreviation's mark or a sentence's end).
bool DotAfter(std::string_view text, std::size_t end) {
    return end < text.size() && text[end] == '.';
}

// Words of capitals up to this long are taken as abbreviations spoken as letters, even where a word of the
// Wortschatz is written the same ("GNU", "MIME", "APT").
constexpr std::size_t kLongestLetterWord = 4;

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
    // At a sentence or line start only: inside a sentence "die Regeln Sie ..." is a noun before its object.
    const bool startsSomething = sentenceStart || AtLineStart(m_strAnalyse, span.end - word.size());
    if (const Reading* verb = startsSomething ? reading_choice::PoliteImperative(
                                                    *m_wortschatz, word, word_shape::NextWord(m_strAnalyse, span.end))
                                              : nullptr) {
        SettleSilently(m_wortschatz->Lemma(*verb), WordClass::Verb);
        return settle::Settled::Counted;
    }
    const std::span<const Reading> asWritten = m_wortschatz->ReadingsOf(word, span.hash);
    if (sentenceStart) {
        return SettleAtSentenceStart(span, asWritten, state);
    }
    if (!asWritten.empty()) {
        if (const Reading* noun = reading_choice::NounBesideInfinitive(*m_wortschatz, asWritten, m_strAnalyse,
                                                                       span.end - word.size(), span.end)) {
            SettleSilently(m_wortschatz->Lemma(*noun), WordClass::Substantiv);
            return settle::Settled::Counted;
        }
        return SettleOnReadings(span, asWritten, state);
    }
    if (!StartsCapitalised(word)) {
        return SettleToken(span);
    }
    return SettleCapitalisedUnknown(span, state);
}

// A capitalised word found nowhere as written: in lower case, as the table and memory know it (a pronoun after a
// colon, a line or heading start, which the rules do not take as a sentence start), and, at the start of a line,
// as the Wortschatz knows it; inside a line a capitalised word of the open classes is a noun.
std::optional<settle::Settled> RunRecord::SettleCapitalisedUnknown(const letters::WordSpan& span, RunState& state) {
    const std::string_view word = span.word;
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
    const bool lineStart = AtLineStart(m_strAnalyse, span.end - word.size());
    if (word_shape::AllCapitals(word)) {
        return SettleCapitals(span, state);
    }
    const std::span<const Reading> lowerCased =
        lineStart ? m_wortschatz->ReadingsOf(lower) : std::span<const Reading>{};
    if (lowerCased.empty()) {
        const bool insideSentence = !lineStart || word_shape::ContinuesSentence(m_strAnalyse, span.end - word.size());
        return SettleUnknown(span, insideSentence, state);
    }
    return SettleOnReadings(span, lowerCased, state);
}

std::optional<settle::Settled> RunRecord::SettleAtSentenceStart(const letters::WordSpan& span,
                                                                std::span<const Reading> asWritten, RunState& state) {
    const std::string_view word = span.word;
    const std::string_view lower = letters::LowerCased(word, state.lower);
    const std::span<const Reading> lowerCased =
        lower == word ? std::span<const Reading>{} : m_wortschatz->ReadingsOf(lower);
    if (asWritten.empty() && lowerCased.empty()) {
        return SettleUnknown(span, false, state);
    }
    const std::vector<Reading> readings = Joined(*m_wortschatz, asWritten, lowerCased);
    return SettleOnReadings(span, readings, state);
}

std::optional<settle::Settled> RunRecord::SettleCapitals(const letters::WordSpan& span, RunState& state) {
    // A heading or a word stressed in capitals ("ÜBERSICHT") is found as a noun or in lower case; a short word of
    // capitals, and any other, is an abbreviation spoken as letters ("GNU", not the animal; "MIME"), a noun of its own.
    const std::string_view word = span.word;
    const std::vector<Reading> readings =
        word.size() <= kLongestLetterWord
            ? std::vector<Reading>{}
            : Joined(*m_wortschatz, m_wortschatz->ReadingsOf(word_shape::Capitalised(word, state.stemText)),
                     m_wortschatz->ReadingsOf(letters::LowerCased(word, state.lower)));
    if (!readings.empty()) {
        return SettleOnReadings(span, readings, state);
    }
    if (word_shape::PieceOfToken(m_strAnalyse, span.end - word.size(), span.end)) {
        return std::nullopt; // "X11", "MP3": a name the rules ask about
    }
    SettleSilently(word, WordClass::Substantiv);
    return settle::Settled::Counted;
}

std::optional<settle::Settled> RunRecord::SettleToken(const letters::WordSpan& span) {
    const std::string_view word = span.word;
    const std::size_t begin = span.end - word.size();
    if (!word_shape::WithoutVowel(word) || DotAfter(m_strAnalyse, span.end) ||
        word_shape::PieceOfToken(m_strAnalyse, begin, span.end)) {
        return std::nullopt; // a German word, an abbreviation before its dot, or a piece of "mp3"
    }
    SettleSilently(word, WordClass::Sonstiges);
    return settle::Settled::Counted;
}

void RunRecord::SettleSilently(std::string_view lemma, WordClass wordClass) {
    FileAnswer(lemma, wordClass, std::nullopt); // a reading of the layer: its entry is not learned
    ++m_nWortschatz;
}

std::optional<settle::Settled> RunRecord::SettleUnknown(const letters::WordSpan& span, bool insideLine,
                                                        RunState& state) {
    const std::string_view word = span.word;
    if (!StartsCapitalised(word)) {
        return SettleToken(span);
    }
    const std::optional<Compound> compound = FindCompound(*m_wortschatz, word, state.stemText, state.lower);
    // Inside a sentence, a word of its own is settled; a piece of a longer token is asked.
    const bool settles = insideLine && !word_shape::PieceOfToken(m_strAnalyse, span.end - word.size(), span.end);
    if (!compound) {
        // Inside a line German writes only nouns and names with a capital: one the lexicons lack is a name, a
        // foreign or a new noun, filed as written where its end leaves no doubt about the lemma.
        // Quoted speech starts a sentence of its own (`sagte: "Gib noch etwas Saft drauf"`).
        const bool quoted = word_shape::OpensQuotedSpeech(m_strAnalyse, span.end - word.size());
        const std::string lemma =
            settles && !quoted ? word_shape::NounLemma(word, DotAfter(m_strAnalyse, span.end)) : std::string{};
        if (lemma.empty()) {
            return std::nullopt;
        }
        SettleSilently(lemma, WordClass::Substantiv);
        return settle::Settled::Counted;
    }
    const std::string_view headLemma = m_wortschatz->Lemma(compound->head);
    std::string lemma(word.substr(0, compound->headAt));
    lemma += LowerCased(headLemma.front());
    lemma += headLemma.substr(1);
    if (settles && compound->sure) {
        SettleSilently(lemma, WordClass::Substantiv);
        return settle::Settled::Counted;
    }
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
        SettleSilently(lemma, preferred.wordClass);
        return settle::Settled::Counted;
    }
    if (const Reading* verb = reading_choice::VerbOfParticiple(*m_wortschatz, readings, m_strAnalyse,
                                                               span.end - span.word.size(), span.end)) {
        SettleSilently(m_wortschatz->Lemma(*verb), WordClass::Verb);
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
