#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the shape of a word and its clause tell about a word no lexicon holds, or about a form of two readings
// (Windows-1252 bytes, words being runs of letters). Pure functions: they read nothing but their arguments.
namespace word_shape {

// True when `word` is at least two lower-case letters none of which is a vowel (a, e, i, o, u, y, ä, ö, ü): no
// German word, but a command, a file's ending or a word of letters ("dpkg", "gz", "html", "smtp").
bool WithoutVowel(std::string_view word);

// True when `word` has at least two letters and every one is a capital ("GNU", "ÜBERSICHT"); ß has no capital,
// so a word holding it is not.
bool AllCapitals(std::string_view word);

// `word` with every letter after the first in lower case ("Übersicht" of "ÜBERSICHT"), written into `buffer` (its
// storage reused); the result views `buffer`.
std::string_view Capitalised(std::string_view word, std::string& buffer);

// The lemma of a capitalised word inside a line that no lexicon holds, taken as a noun or a name: the word as
// written ("Linux", "Compiler", "Debian"), a plural of a derived noun in its singular ("Umgebungen" to
// "Umgebung", "Funktionalitäten" to "Funktionalität"); empty when its end leaves the lemma open (-e, -en,
// -eln, -ern, -es, -s may be endings of the plural or a case: "Skripte", "Servern", "Clients"), for a single
// letter (a letter's name, an initial, a part of "E-Mail") and for a word of up to four letters with a dot after it,
// which may be an abbreviation ("Inc.", "Apr.").
std::string NounLemma(std::string_view word, bool dotAfter);

// True when the clause around the word text[begin, end) (up to the nearest punctuation mark on either side) holds
// a form of "werden" or of "haben" and none of "sein" or "bleiben", or holds "worden": an uninflected participle
// there is part of the verb ("installiert werden", "hat gemeldet", "ist gemeldet worden"), whereas beside "sein" it
// may be a predicative adjective ("ist bekannt").
bool InVerbalClause(std::string_view text, std::size_t begin, std::size_t end);

// True when the word text[begin, end) stands right after a subject pronoun that opens its clause ("Es erstellt",
// ", dies ersetzt") or right before "er", "es" or "man" ("dann funktioniert es"): a form that is also a participle is
// the finite verb there.
bool BesideSubjectPronoun(std::string_view text, std::size_t begin, std::size_t end);

// True when the word text[begin, end) is a piece of a longer token rather than a word of its own: a digit touches it
// ("GPLv3", "Ver1", "11Apr29"), or a hyphen after it stands before no letter, the mark of a compound's first part
// whose head is left out ("Installations- und", "(Quell-)Paketnamen").
bool PieceOfToken(std::string_view text, std::size_t begin, std::size_t end);

// True when the word at `offset` of `text` opens speech quoted after a colon (`sagte: "Gib ...`): a quotation mark
// (", „, », «) right before it and a colon before that, blanks aside. A quotation mark alone more often marks a term
// in a sentence ("für »Versandart«").
bool OpensQuotedSpeech(std::string_view text, std::size_t offset);

// True when the word at `offset` of `text` starts a line that goes on with the sentence of the line before, as in
// text wrapped at a fixed width ("einen\nBrückenpfeiler"): only blanks before it on its line, a single line break,
// and the line before ends in a lower-case letter or a comma. False after a list mark, an empty line, or a line
// that ends otherwise (a heading, a sentence's end, a colon).
bool ContinuesSentence(std::string_view text, std::size_t offset);

// The word right before text[offset], or right from text[offset] on, when only blanks (spaces, tabs, line breaks)
// stand between; else empty.
std::string_view PreviousWord(std::string_view text, std::size_t offset);
std::string_view NextWord(std::string_view text, std::size_t offset);

} // namespace word_shape
