#include "windows/DecisionContext.h"

#include <algorithm>

#include "core/Letters.h"
#include "core/WordClass.h"

namespace decision_context {
namespace {

constexpr char kEllipsis = '\x85';
// How far a cut may move to reach a space, so that no word is shown in part.
constexpr std::size_t kCutSlack = 20;

bool IsSpace(char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == '\xA0';
}

// Whether the mark at `at` ends a sentence. A dot followed at once by a letter ("z.B.") or, after separators, by a
// lower-case word ("z.B. laut") belongs to an abbreviation inside the sentence; '!' and '?' always end it.
bool EndsSentence(std::string_view text, std::size_t at) {
    if (!letters::IsSentenceEnd(static_cast<unsigned char>(text[at]))) {
        return false;
    }
    if (text[at] != '.') {
        return true;
    }
    std::size_t next = at + 1;
    while (next < text.size() && next - at <= kCutSlack && IsSpace(text[next])) {
        ++next;
    }
    if (next >= text.size()) {
        return true;
    }
    const auto c = static_cast<unsigned char>(text[next]);
    const bool rightAfter = next == at + 1;
    return !(letters::IsLetter(c) && (rightAfter || !letters::IsCapital(c)));
}

// The class as the window's buttons name it.
std::string_view ClassName(WordClass wordClass) {
    const std::string_view label = ClassLabel(wordClass);
    return label.empty() ? std::string_view("Sonstiges") : label;
}

// The bytes of `text` from `begin` to `end`, separators as single spaces and none at either end, the word at
// `offset` marked (`shownWord` bytes of it), with an ellipsis where the sentence is cut before or after.
Sentence Composed(std::string_view text, std::size_t begin, std::size_t end, std::size_t offset, std::size_t shownWord,
                  bool cutBefore, bool cutAfter) {
    Sentence sentence;
    sentence.text.reserve(end - begin + 4);
    if (cutBefore) {
        sentence.text += kEllipsis;
        sentence.text += ' ';
    }
    const std::size_t lead = sentence.text.size();
    for (std::size_t i = begin; i < end; ++i) {
        if (i == offset) {
            sentence.markStart = sentence.text.size();
        }
        const bool inWord = i >= offset && i < offset + shownWord;
        if (!inWord && IsSpace(text[i])) {
            if (sentence.text.size() > lead && sentence.text.back() != ' ') {
                sentence.text += ' ';
            }
            continue;
        }
        sentence.text += text[i];
    }
    sentence.markLength = shownWord;
    while (sentence.text.size() > sentence.markStart + sentence.markLength && sentence.text.back() == ' ') {
        sentence.text.pop_back();
    }
    if (cutAfter) {
        sentence.text += ' ';
        sentence.text += kEllipsis;
    }
    return sentence;
}

} // namespace

Sentence SentenceAround(std::string_view text, std::size_t offset, std::size_t wordLength, std::size_t maxLength) {
    offset = std::min(offset, text.size());
    wordLength = std::min(wordLength, text.size() - offset);
    const std::size_t shownWord = std::min(wordLength, maxLength);
    const std::size_t side = (maxLength - shownWord) / 2;

    // Back to the byte after the previous mark, but no further than `side` bytes.
    std::size_t begin = offset;
    while (begin > 0 && offset - begin < side && !EndsSentence(text, begin - 1)) {
        --begin;
    }
    bool cutBefore = begin > 0 && !EndsSentence(text, begin - 1);
    // On to the next mark, included, but no further than `side` bytes after the word.
    const std::size_t wordEnd = offset + wordLength;
    std::size_t end = offset + shownWord;
    bool cutAfter = shownWord < wordLength;
    if (!cutAfter) {
        while (end < text.size() && end - wordEnd < side && !EndsSentence(text, end)) {
            ++end;
        }
        if (end < text.size() && EndsSentence(text, end)) {
            ++end;
        } else {
            cutAfter = end < text.size();
        }
    }
    // A cut moves to a near space, so that no word is shown in part.
    if (cutBefore) {
        const std::string_view head = text.substr(begin, std::min(kCutSlack, offset - begin));
        if (const std::size_t space = head.find(' '); space != std::string_view::npos) {
            begin += space + 1;
        }
    }
    if (cutAfter && end > wordEnd) {
        const std::size_t from = std::max(wordEnd, end - std::min(kCutSlack, end - wordEnd));
        const std::string_view tail = text.substr(from, end - from);
        if (const std::size_t space = tail.rfind(' '); space != std::string_view::npos) {
            end = from + space;
        }
    }

    return Composed(text, begin, end, offset, shownWord, cutBefore, cutAfter);
}

std::string ProgressText(std::int64_t question, std::int64_t word, std::int64_t words) {
    return "Frage " + std::to_string(question) + " \xB7 Wort " + std::to_string(word) + " von " + std::to_string(words);
}

std::string ReasonText(const ProposalReason& reason) {
    using Road = ProposalReason::Road;
    const std::string className(ClassName(reason.ruleClass));
    const std::string word(reason.ruleWord);
    const std::string ending = "der Endung \xBB-" + std::string(reason.suffix) + "\xAB";
    switch (reason.road) {
    case Road::ClassRule:
        if (reason.suffix.empty()) {
            return "Vorschlag nach dem gro\xDF"
                   "en Anfangsbuchstaben: " +
                   className;
        }
        return "Vorschlag nach " + ending + ": " + className;
    case Road::ArticleForm:
        return "Vorschlag nach der Artikelform \xBB" + word + "\xAB: Artikel";
    case Road::SentenceStart:
        return "Satzanfang, klein \xBB" + word + "\xAB nach " + ending + ": " + className + "; Stamm wie geschrieben";
    case Road::Abbreviation:
        return "Vorschlag nach dem Punkt hinter dem Wort: Abk\xFCrzung";
    case Road::Wortschatz:
        return "Wortschatz: " + std::string(reason.detail);
    case Road::Compound:
        return "Kompositum: " + std::string(reason.detail);
    case Road::None:
        break;
    }
    return "kein Vorschlag: das Wort, wie geschrieben";
}

std::string EarlierAnswerText(std::string_view stem, WordClass wordClass) {
    const std::string lead = "Ihre Antwort von vorhin: ";
    if (wordClass == WordClass::Artikel) {
        return lead + "Artikel";
    }
    return lead + "\xBB" + std::string(stem) + "\xAB, " + std::string(ClassName(wordClass));
}

} // namespace decision_context
