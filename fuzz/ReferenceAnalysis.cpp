/*
 * Cuts a German text of one byte per letter into words and counts each word in exactly one
 * vocabulary row. Run looks a word up as written and then, if need be, by the stems Propose
 * derives from its ending for one word class after another. When no row fits, it passes a proposal
 * to the answer callback and files the word under what comes back. Rows made for earlier words
 * thus decide which later words lead to a request.
 */
#include "ReferenceAnalysis.h"

namespace reference {
namespace {

// Split in two because a hex escape takes in all hex digits after it, and the a that follows \xDF
// would count as one.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC\xDF"
                                      "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC";
constexpr std::array<std::string_view, 6> kLabels = {"Sonstiges",    "Substantiv", "Verb",
                                                     "Abk\xFCrzung", "Adjektiv",   "Artikel"};
constexpr std::int32_t kSonstiges = 0, kSubstantiv = 1, kVerb = 2, kAbkuerzung = 3, kAdjektiv = 4, kArtikel = 5;

bool IsLetter(char c) {
    return kLetters.find(c) != std::string_view::npos;
}

bool HasCapital(std::string_view word) {
    const auto c = static_cast<unsigned char>(word[0]);
    return (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC;
}

std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'A' && b <= 'Z') {
            c = static_cast<char>(b + 32);
        } else if (b == 0xC4 || b == 0xD6 || b == 0xDC) {
            c = static_cast<char>(b + 32);
        }
    }
    return lower;
}

// The rule applies when the first occurrence of the suffix, from the start, is at the word's end.
bool Applies(std::string_view word, std::string_view suffix) {
    // The size test comes first because the subtraction can wrap: for a one-letter word and a
    // two-letter suffix, 1 - 2 equals npos, the very value of a failed find.
    return word.size() >= suffix.size() && word.find(suffix) == word.size() - suffix.size();
}

std::string Propose(std::string_view word, std::int32_t wordClass) {
    std::vector<std::string_view> suffixes;
    std::string proposal;
    switch (wordClass) {
    case kSubstantiv:
        if (!HasCapital(word)) {
            return "";
        }
        proposal = word;
        suffixes = {"es", "e", "en", "n"};
        break;
    case kVerb:
        if (HasCapital(word)) {
            return "";
        }
        suffixes = {"e", "st", "t", "en", "te", "test", "tet", "ten"};
        break;
    case kAdjektiv:
        if (HasCapital(word)) {
            return "";
        }
        suffixes = {"e", "en", "es", "er"};
        break;
    case kArtikel:
        if (HasCapital(word)) {
            return "";
        }
        for (const std::string_view form : {"der", "die", "das", "des", "dem", "den"}) {
            if (word == form) {
                return "der/die/das";
            }
        }
        return "";
    default:
        return "";
    }
    // No break here: the last suffix in list order that applies wins, each one cut from the whole
    // word. For the noun Hasen, en gives Has, then n gives Hase, which stands.
    for (const std::string_view suffix : suffixes) {
        if (Applies(word, suffix)) {
            proposal = word.substr(0, word.size() - suffix.size());
        }
    }
    if (wordClass == kVerb && !proposal.empty()) {
        proposal += "en";
    }
    return proposal;
}

int Find(const std::vector<Row>& rows, std::string_view key) {
    // Rows with empty text are never matched, so two empty answers for a class other than article
    // make two rows.
    if (key.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].text == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

Result Run(std::string_view text, const Answer& answer) {
    Result result;
    result.summary = "Um Entscheidung wurde gebeten bei:\n";
    std::string stem;
    bool sentenceStart = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && IsLetter(text[end])) {
            ++end;
        }
        if (end > pos) {
            const std::string word(text.substr(pos, end - pos));
            pos = end;
            ++result.words;
            if (word.size() < result.lengths.size()) {
                ++result.lengths[word.size()];
            }
            std::int32_t wordClass = kSonstiges;
            int idx = Find(result.rows, word);
            if (idx == -1 && sentenceStart) {
                const std::string lower = Lower(word);
                idx = Find(result.rows, lower);
                // Goes on past a proposal whose stem has no row. With a row gut, Gute at a
                // sentence start fails as the verb guen and is then found as the adjective gut.
                for (const std::int32_t k : {kVerb, kAdjektiv, kArtikel}) {
                    if (idx != -1) {
                        break;
                    }
                    stem = Propose(lower, k);
                    if (!stem.empty()) {
                        wordClass = k;
                        idx = Find(result.rows, stem);
                    }
                }
            }
            if (idx == -1) {
                // Here the first class with a proposal settles it, row or no row: gute inside a
                // sentence becomes the verb guen and, without such a row, is asked about.
                for (const std::int32_t k : {kSubstantiv, kVerb, kAdjektiv, kArtikel}) {
                    if (wordClass != kSonstiges) {
                        break;
                    }
                    stem = Propose(word, k);
                    if (!stem.empty()) {
                        wordClass = k;
                        idx = Find(result.rows, stem);
                    }
                }
            }
            // Only words that no class rule fits get here without a class, such as usw before a
            // full stop.
            if (idx == -1 && wordClass == kSonstiges && pos < text.size() && text[pos] == '.') {
                wordClass = kAbkuerzung;
            }
            if (idx != -1) {
                ++result.rows[static_cast<std::size_t>(idx)].frequency;
            } else {
                if (stem.empty()) {
                    stem = word;
                }
                result.summary += word + ", ";
                result.requests.push_back(Request{word, stem, wordClass});
                ++result.decisions;
                const auto [answeredStem, answeredClass] = answer(result.requests.back());
                const std::string key = answeredClass == kArtikel ? "der/die/das" : answeredStem;
                // The answer may name an existing row, which then gains the count and keeps its
                // label.
                if (const int found = Find(result.rows, key); found != -1) {
                    ++result.rows[static_cast<std::size_t>(found)].frequency;
                } else {
                    const std::string label =
                        answeredClass >= 0 && answeredClass < 6 ? std::string(kLabels[answeredClass]) : "";
                    result.rows.push_back(Row{key, label, 1});
                }
            }
            sentenceStart = false;
        }
        // Must follow the reset above: after a word, pos stands on the character behind it, so a
        // full stop there marks the next word as a sentence start.
        if (pos < text.size() && (text[pos] == '.' || text[pos] == '!' || text[pos] == '?')) {
            sentenceStart = true;
        }
        ++pos;
    }
    return result;
}

} // namespace reference
