/*
 * Chooses between the lexicon readings of a word from its spelling and the words around it. Three
 * independent rules cover a participle that is also an adjective, an infinitive followed by "Sie",
 * and a noun form spelled like a nominalised infinitive. Each returns the reading it settles on,
 * or nullptr when its conditions do not hold, so nullptr means no choice was made. No state is
 * kept between calls, and the result points at a reading held elsewhere, never at a copy.
 */
#include "core/ReadingChoice.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Letters.h"
#include "core/WordShape.h"

namespace reading_choice {
namespace {

using Reading = FullFormLexicon::Reading;

bool StartsCapitalised(std::string_view word) {
    // The cast keeps letters above 0x7F, such as the umlaut bytes in the list below, from turning
    // negative where char is signed.
    return !word.empty() && letters::IsCapital(static_cast<unsigned char>(word.front()));
}

// The reading of `lower` as the infinitive of a verb in the Wortschatz, or nullptr.
const Reading* Infinitive(const FullFormLexicon& lexicon, std::string_view lower) {
    const std::span<const Reading> readings = lexicon.ReadingsOf(lower);
    const auto verb = std::find_if(readings.begin(), readings.end(), [&](const Reading& reading) {
        // The lemma test leaves out finite forms: a verb reading of "sucht" with the lemma
        // "suchen" fails, one of "suchen" passes.
        return reading.wordClass == WordClass::Verb && lexicon.Lemma(reading) == lower;
    });
    return verb != readings.end() ? &*verb : nullptr;
}

// The words before a nominalised infinitive that mark the neuter singular ("das Suchen", "beim Starten").
constexpr std::array<std::string_view, 26> kNeuterSingular = {"das",
                                                              "dem",
                                                              "des",
                                                              "ein",
                                                              "einem",
                                                              "eines",
                                                              "beim",
                                                              "zum",
                                                              "vom",
                                                              "im",
                                                              "ins",
                                                              "am",
                                                              "ans",
                                                              "aufs",
                                                              "f\xFCrs",
                                                              "ums",
                                                              "durchs",
                                                              "\xFC"
                                                              "bers",
                                                              "kein",
                                                              "dieses",
                                                              "mein",
                                                              "dein",
                                                              "sein",
                                                              "ihr",
                                                              "unser",
                                                              "euer"};

} // namespace

const Reading* VerbOfParticiple(const FullFormLexicon& lexicon, std::span<const Reading> readings,
                                std::string_view text, std::size_t begin, std::size_t end) {
    const std::string_view word = text.substr(begin, end - begin);
    // The two indexes below rely on there being exactly two readings. Words in "end", such as
    // "laufend", are left alone, and so is a capitalised word, even at the start of a sentence.
    if (readings.size() != 2 || StartsCapitalised(word) || word.ends_with("end")) {
        return nullptr;
    }
    // The readings may come in either order. If neither is an adjective, the second one lands in
    // `adjective` and fails the check of `fits`; if both are, `verb` fails it.
    const bool adjectiveFirst = readings[0].wordClass == WordClass::Adjektiv;
    const Reading& adjective = readings[adjectiveFirst ? 0 : 1];
    const Reading& verb = readings[adjectiveFirst ? 1 : 0];
    // The adjective has to be its own lemma, so an inflected form such as "geöffnete" with the
    // lemma "geöffnet" does not fit.
    const bool fits = adjective.wordClass == WordClass::Adjektiv && lexicon.Lemma(adjective) == word &&
                      verb.wordClass == WordClass::Verb;
    const bool verbal =
        word_shape::InVerbalClause(text, begin, end) || word_shape::BesideSubjectPronoun(text, begin, end);
    return fits && verbal ? &verb : nullptr;
}

// For "Suchen" before "Sie", looks up "suchen" and returns its infinitive reading. The comparison
// with "Sie" is case-sensitive, so "sie" gives nullptr.
const Reading* PoliteImperative(const FullFormLexicon& lexicon, std::string_view word, std::string_view next) {
    if (next != "Sie" || !StartsCapitalised(word)) {
        return nullptr;
    }
    std::string lower;
    letters::LowerCased(word, lower);
    return Infinitive(lexicon, lower);
}

// For "Suchen" with the lemmas "Suchen" and "Suche", "alle Suchen" gives the reading of "Suche",
// while "das Suchen" gives nullptr. The result points into `readings`, so it lives no longer than
// what that span views.
const Reading* NounBesideInfinitive(const FullFormLexicon& lexicon, std::span<const Reading> readings,
                                    std::string_view text, std::size_t begin, std::size_t end) {
    const std::string_view word = text.substr(begin, end - begin);
    if (readings.size() != 2 || readings[0].wordClass != WordClass::Substantiv ||
        readings[1].wordClass != WordClass::Substantiv || !StartsCapitalised(word)) {
        return nullptr;
    }
    // Only a guess when the first lemma differs from the word: the check below confirms that
    // exactly one of the two lemmas equals it, and that the lower-cased word really is a verb's
    // infinitive.
    const bool infinitiveFirst = lexicon.Lemma(readings[0]) == word;
    const Reading& infinitive = readings[infinitiveFirst ? 0 : 1];
    const Reading& noun = readings[infinitiveFirst ? 1 : 0];
    std::string lower;
    letters::LowerCased(word, lower);
    if (lexicon.Lemma(infinitive) != word || lexicon.Lemma(noun) == word || Infinitive(lexicon, lower) == nullptr) {
        return nullptr;
    }
    const std::string_view previous = word_shape::PreviousWord(text, begin);
    std::string previousLower;
    letters::LowerCased(previous, previousLower);
    // A neuter article, possessive or contraction, or a determiner or adjective in -es or -em ("dynamisches Laden",
    // "mit lautem Lachen", "seinem"): a plural takes none of them.
    const bool inEsOrEm = previousLower == previous && (previous.ends_with("es") || previous.ends_with("em"));
    // The list is searched in lower case, so "Das" opening a sentence counts too. The ending test
    // takes only words already in lower case, which keeps out a noun such as "System".
    const bool neuter =
        inEsOrEm || std::find(kNeuterSingular.begin(), kNeuterSingular.end(), previousLower) != kNeuterSingular.end();
    return neuter ? nullptr : &noun;
}

} // namespace reading_choice
