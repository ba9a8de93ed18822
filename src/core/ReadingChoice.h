#pragma once

#include <span>
#include <string_view>

#include "core/FullFormLexicon.h"

// Where the form's shape or its neighbours decide between the readings a form has in the Wortschatz, so that the
// form is settled without a question. Each returns the reading chosen, one of `readings`, or nullptr when the
// question stays open. Words are Windows-1252 bytes.
namespace reading_choice {

// The verb of an uninflected participle ("installiert": "installiert" Adjektiv or "installieren" Verb) in a clause
// of "werden" or "haben" (word_shape::InVerbalClause over `text`, the word being text[begin, end)), where it is part
// of the verb, not a predicative adjective, or beside a subject pronoun (word_shape::BesideSubjectPronoun), where
// it is the finite verb. A present participle ("vorübergehend") is left open, as it is mostly an
// adverb.
const FullFormLexicon::Reading* VerbOfParticiple(const FullFormLexicon& lexicon,
                                                 std::span<const FullFormLexicon::Reading> readings,
                                                 std::string_view text, std::size_t begin, std::size_t end);

// The verb of a capitalised `word` right before "Sie" (`next`, the word after it) whose lower-case form is a verb's
// infinitive in the Wortschatz: at the start of a sentence or a line, the polite imperative or a question
// ("Beachten Sie", "Benutzen Sie", "Wissen Sie"); nullptr for any other word.
const FullFormLexicon::Reading* PoliteImperative(const FullFormLexicon& lexicon, std::string_view word,
                                                 std::string_view next);

// Inside a sentence, of the capitalised word text[begin, end) whose readings are a noun and the verb's infinitive
// written large ("Fällen": "Fall" or "das Fällen"): the other noun, unless the word right before it
// (word_shape::PreviousWord) is a determiner, contraction or adjective of the neuter singular that a nominalised
// infinitive takes ("beim Fällen", "dynamisches Laden").
const FullFormLexicon::Reading* NounBesideInfinitive(const FullFormLexicon& lexicon,
                                                     std::span<const FullFormLexicon::Reading> readings,
                                                     std::string_view text, std::size_t begin, std::size_t end);

} // namespace reading_choice
