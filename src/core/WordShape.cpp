#include "core/WordShape.h"

#include <algorithm>
#include <array>

#include "core/Letters.h"

namespace word_shape {
namespace {

// Plurals of the derivational suffixes whose nouns all take -en in the plural, with their singular.
struct PluralEnding {
    std::string_view plural;
    std::string_view singular;
};
constexpr std::array<PluralEnding, 6> kDerivedPlurals = {{
    {"ungen", "ung"},
    {"heiten", "heit"},
    {"keiten", "keit"},
    {"schaften", "schaft"},
    {"ionen", "ion"},
    {"t\xE4ten", "t\xE4t"},
}};
// A derived plural needs this many letters before its suffix ("Umgeb" + "ungen"), so that "Zungen" is no plural
// of "Zung".
constexpr std::size_t kShortestDerivedStem = 3;

// Endings of the plural or of a case after which the lemma is open: "Skripte", "Servern", "Regeln", "Clients".
// A final -s after a vowel other than e is kept: it belongs to the lemma ("Linux", "Status", "Kerberos").
constexpr std::array<std::string_view, 4> kOpenEndings = {"e", "en", "ln", "rn"};

// An abbreviation followed by its dot is short ("Inc.", "Apr.", "Nr.").
constexpr std::size_t kLongestAbbreviation = 4;

bool EndsOpen(std::string_view word) {
    if (std::any_of(kOpenEndings.begin(), kOpenEndings.end(),
                    [word](std::string_view ending) { return word.ends_with(ending); })) {
        return true;
    }
    if (!word.ends_with('s') || word.size() < 2) {
        return false;
    }
    const char before = word[word.size() - 2];
    return before != 'a' && before != 'i' && before != 'o' && before != 'u' && before != 's';
}

// The forms of "werden" and "haben" that make a participle beside them part of the verb.
constexpr std::array<std::string_view, 22> kVerbalAuxiliaries = {
    "werden", "wird", "wirst", "werdet", "werde", "wurde", "wurden", "wurdest",  "w\xFCrde",  "w\xFCrden", "worden",
    "haben",  "hat",  "habe",  "hast",   "habt",  "hatte", "hatten", "h\xE4tte", "h\xE4tten", "gehabt",    "geworden"};
// The conjunctions that may follow the verb of a clause and join the next part to it.
constexpr std::array<std::string_view, 5> kJoiningConjunctions = {"und", "oder", "aber", "sondern", "sowie"};
// The forms of "sein" and "bleiben", beside which a participle may be a predicative adjective.
constexpr std::array<std::string_view, 18> kBesideAdjectives = {
    "sein",  "ist",   "sind",    "bin",      "bist",    "seid",    "sei",    "seien", "war",
    "waren", "warst", "w\xE4re", "w\xE4ren", "gewesen", "bleiben", "bleibt", "blieb", "blieben"};

// Bytes that end a clause: punctuation, brackets, quotation marks (also Windows-1252's „ “ ” « » ‹ ›) and list
// marks.
bool EndsClause(unsigned char c) {
    switch (c) {
    case '.':
    case ',':
    case ';':
    case ':':
    case '!':
    case '?':
    case '(':
    case ')':
    case '[':
    case ']':
    case '"':
    case '*':
    case 0x84:
    case 0x8B:
    case 0x93:
    case 0x94:
    case 0x95:
    case 0x9B:
    case 0xAB:
    case 0xBB:
        return true;
    default:
        return false;
    }
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& forms) {
    return std::find(forms.begin(), forms.end(), word) != forms.end();
}

// How far a clause is read on either side of a word. A clause runs to the nearest punctuation mark; a text with
// none (a list of words, one a line) would otherwise be read whole for each of its participles.
constexpr std::size_t kClauseReach = 512;

bool IsLetterAt(std::string_view text, std::size_t at) {
    return letters::IsLetter(static_cast<unsigned char>(text[at]));
}

// Where the clause of the word starting at `begin` starts: just after the punctuation before it, or at 0, but at
// most kClauseReach bytes back, and then after the word cut there.
std::size_t ClauseStart(std::string_view text, std::size_t begin) {
    const std::size_t limit = begin > kClauseReach ? begin - kClauseReach : 0;
    std::size_t from = begin;
    while (from > limit && !EndsClause(static_cast<unsigned char>(text[from - 1]))) {
        --from;
    }
    if (from == limit && from > 0 && !EndsClause(static_cast<unsigned char>(text[from - 1]))) {
        while (from < begin && IsLetterAt(text, from - 1) && IsLetterAt(text, from)) {
            ++from;
        }
    }
    return from;
}

// Where the clause of the word ending at `end` ends: at the punctuation after it, or at the text's end, but at most
// kClauseReach bytes on, and then before the word cut there.
std::size_t ClauseEnd(std::string_view text, std::size_t end) {
    const std::size_t limit = std::min(text.size(), end + kClauseReach);
    std::size_t to = end;
    while (to < limit && !EndsClause(static_cast<unsigned char>(text[to]))) {
        ++to;
    }
    if (to == limit && to < text.size() && !EndsClause(static_cast<unsigned char>(text[to]))) {
        while (to > end && IsLetterAt(text, to - 1) && IsLetterAt(text, to)) {
            --to;
        }
    }
    return to;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The pronouns that open a clause as its subject, in lower case.
constexpr std::array<std::string_view, 18> kSubjectPronouns = {
    "er",  "sie", "es",  "man", "dies",  "das",    "dieses",  "dieser", "diese",
    "ich", "du",  "wir", "ihr", "jeder", "jemand", "niemand", "alles",  "nichts"};
// The pronouns that follow a finite verb as its subject and never a participle.
constexpr std::array<std::string_view, 3> kPronounsAfterVerb = {"er", "es", "man"};

} // namespace

bool WithoutVowel(std::string_view word) {
    constexpr std::string_view kVowels = "aeiouy\xE4\xF6\xFC";
    return word.size() >= 2 && std::all_of(word.begin(), word.end(), [kVowels](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return letters::IsLetter(byte) && !letters::IsCapital(byte) && kVowels.find(c) == std::string_view::npos;
           });
}

bool AllCapitals(std::string_view word) {
    return word.size() >= 2 && std::all_of(word.begin(), word.end(),
                                           [](char c) { return letters::IsCapital(static_cast<unsigned char>(c)); });
}

std::string_view Capitalised(std::string_view word, std::string& buffer) {
    letters::LowerCased(word, buffer);
    if (!buffer.empty()) {
        buffer.front() = word.front();
    }
    return buffer;
}

std::string NounLemma(std::string_view word, bool dotAfter) {
    if (word.size() < 2 || (dotAfter && word.size() <= kLongestAbbreviation)) {
        return {};
    }
    for (const PluralEnding& ending : kDerivedPlurals) {
        if (word.ends_with(ending.plural) && word.size() >= ending.plural.size() + kShortestDerivedStem) {
            return std::string(word.substr(0, word.size() - ending.plural.size())).append(ending.singular);
        }
    }
    return EndsOpen(word) ? std::string{} : std::string(word);
}

bool BesideSubjectPronoun(std::string_view text, std::size_t begin, std::size_t end) {
    if (IsOneOf(NextWord(text, end), kPronounsAfterVerb)) {
        return true;
    }
    std::size_t from = ClauseStart(text, begin);
    while (from < begin && !letters::IsLetter(static_cast<unsigned char>(text[from]))) {
        ++from;
    }
    const std::size_t firstEnd = letters::WordEnd(text, from);
    for (std::size_t at = firstEnd; at < begin; ++at) {
        if (!IsBlank(text[at])) {
            return false; // the first word of the clause is not right before this one
        }
    }
    std::string first;
    return firstEnd < begin &&
           IsOneOf(letters::LowerCased(text.substr(from, firstEnd - from), first), kSubjectPronouns);
}

bool InVerbalClause(std::string_view text, std::size_t begin, std::size_t end) {
    const std::size_t from = ClauseStart(text, begin);
    const std::size_t to = ClauseEnd(text, end);
    // A participle that is part of the verb ends the clause, stands right before an auxiliary ("installiert
    // werden", "gestohlen hat") or before a conjunction that joins the next part ("aufgeführt und sollte"); before
    // another word it is an adverb or an adjective ("wird bestimmt kommen").
    std::size_t next = end;
    while (next < to && !IsLetterAt(text, next)) {
        ++next;
    }
    const std::string_view after = text.substr(next, std::min(letters::WordEnd(text, next), to) - next);
    if (next < to && !IsOneOf(after, kVerbalAuxiliaries) && !IsOneOf(after, kJoiningConjunctions)) {
        return false;
    }
    bool auxiliary = false;
    bool stative = false;
    for (std::size_t at = from; at < to;) {
        if (!letters::IsLetter(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        const std::size_t wordEnd = std::min(letters::WordEnd(text, at), to);
        const std::string_view word = text.substr(at, wordEnd - at);
        if (word == "worden") {
            return true; // the perfect of the passive: "ist ... installiert worden"
        }
        if (IsOneOf(word, kBesideAdjectives)) {
            stative = true;
        }
        auxiliary = auxiliary || IsOneOf(word, kVerbalAuxiliaries);
        at = wordEnd;
    }
    return auxiliary && !stative;
}

bool PieceOfToken(std::string_view text, std::size_t begin, std::size_t end) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if ((begin > 0 && digit(text[begin - 1])) || (end < text.size() && digit(text[end]))) {
        return true;
    }
    return end < text.size() && text[end] == '-' &&
           (end + 1 == text.size() || !letters::IsLetter(static_cast<unsigned char>(text[end + 1])));
}

bool OpensQuotedSpeech(std::string_view text, std::size_t offset) {
    while (offset > 0 && IsBlank(text[offset - 1])) {
        --offset;
    }
    if (offset == 0) {
        return false;
    }
    const auto mark = static_cast<unsigned char>(text[offset - 1]);
    if (mark != '"' && mark != 0x84 && mark != 0xAB && mark != 0xBB) {
        return false;
    }
    --offset;
    while (offset > 0 && IsBlank(text[offset - 1])) {
        --offset;
    }
    return offset > 0 && text[offset - 1] == ':';
}

bool ContinuesSentence(std::string_view text, std::size_t offset) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (offset > 0 && blank(text[offset - 1])) {
        --offset;
    }
    if (offset == 0 || text[offset - 1] != '\n') {
        return false;
    }
    --offset;
    if (offset > 0 && text[offset - 1] == '\r') {
        --offset;
    }
    while (offset > 0 && blank(text[offset - 1])) {
        --offset;
    }
    if (offset == 0) {
        return false;
    }
    const auto last = static_cast<unsigned char>(text[offset - 1]);
    return last == ',' || (letters::IsLetter(last) && letters::ToLower(last) == last);
}

std::string_view PreviousWord(std::string_view text, std::size_t offset) {
    std::size_t end = offset;
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && letters::IsLetter(static_cast<unsigned char>(text[begin - 1]))) {
        --begin;
    }
    return text.substr(begin, end - begin);
}

std::string_view NextWord(std::string_view text, std::size_t offset) {
    std::size_t begin = offset;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    return text.substr(begin, letters::WordEnd(text, begin) - begin);
}

} // namespace word_shape
