#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/AnalysisHost.h"

// What the "Neues Wort" window shows around a decision: the sentence the word stands in, how far the run has come,
// and where the proposal came from. All texts are Windows-1252 bytes.
namespace decision_context {

// The sentence of a text that holds a word, shortened where it is long.
struct Sentence {
    std::string text;           // separators of any kind shown as single spaces, "\x85" (…) where it was shortened
    std::size_t markStart = 0;  // the word within `text`
    std::size_t markLength = 0; // the word's length, or what of a very long word is shown
};

// The sentence around the word of `wordLength` bytes at `offset` in `text`: from the byte after the previous '.',
// '!' or '?' to the next one (included), trimmed of separators at both ends; a dot followed at once by a letter, or
// by a lower-case word ("z.B. laut"), stays inside the sentence. Where that is longer than about
// `maxLength` bytes it is cut on both sides of the word to roughly that length, centred on the word, at a space
// where one is near, and "…" marks each cut. Reads at most about `maxLength` bytes either side of the word, so a
// text without marks costs no more than a short one. Expects the word to lie within `text`.
Sentence SentenceAround(std::string_view text, std::size_t offset, std::size_t wordLength, std::size_t maxLength = 300);

// "Frage 12 · Wort 230 von 964".
std::string ProgressText(std::int64_t question, std::int64_t word, std::int64_t words);

// One short line on where a proposal came from, e.g. "Vorschlag nach der Endung »-t«: Verb" or "kein Vorschlag:
// das Wort, wie geschrieben".
std::string ReasonText(const ProposalReason& reason);

// The line for a question asked again after "Zurück", whose fields hold the earlier answer: "Ihre Antwort von
// vorhin: »Tier«, Substantiv", or for an article (whose stem is not used) "Ihre Antwort von vorhin: Artikel".
std::string EarlierAnswerText(std::string_view stem, WordClass wordClass);

// The line shown while "Artikel" is checked: an article's stem is not used.
inline constexpr std::string_view kArticleNote = "Artikel werden unter \xBB"
                                                 "der/die/das\xAB abgelegt";

} // namespace decision_context
