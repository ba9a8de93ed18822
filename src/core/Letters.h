#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextHash.h"

// Byte classes of the analysed text (Windows-1252, one byte per character).
namespace letters {

// Bit flags of kByteClass.
inline constexpr std::uint8_t kLetter = 1;      // part of a word: A-Z, a-z, Ä Ö Ü ä ö ü ß
inline constexpr std::uint8_t kSentenceEnd = 2; // '.', '!', '?'
inline constexpr std::uint8_t kCapital = 4;     // a capital initial: A-Z, Ä, Ö, Ü (ß has no capital)

extern const std::array<std::uint8_t, 256> kByteClass;
extern const std::array<unsigned char, 256> kToLower;

// True for the 59 letters that make up words; every other byte separates words.
inline bool IsLetter(unsigned char c) {
    return (kByteClass[c] & kLetter) != 0;
}
inline bool IsSentenceEnd(unsigned char c) {
    return (kByteClass[c] & kSentenceEnd) != 0;
}
inline bool IsCapital(unsigned char c) {
    return (kByteClass[c] & kCapital) != 0;
}

// A-Z to a-z and Ä Ö Ü to ä ö ü; every other byte (ß included) unchanged.
inline unsigned char ToLower(unsigned char c) {
    return kToLower[c];
}

// `word` with ToLower applied to every byte, written into `buffer` (its storage reused); the result views
// `buffer` and stays valid until `buffer` changes.
inline std::string_view LowerCased(std::string_view word, std::string& buffer) {
    buffer.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        buffer[i] = static_cast<char>(ToLower(static_cast<unsigned char>(word[i])));
    }
    return buffer;
}

// A word of a text: the word, the index just past it, whether a sentence-end mark stands among the
// separators before it, and the word's text_hash::Hash. An empty word when there is none.
struct WordSpan {
    std::string_view word;
    std::size_t end = 0;
    bool afterSentenceEnd = false;
    std::uint32_t hash = 0;
};

// The first word that begins at or after `from` and before `stop` (empty, with `end` at `stop`, when
// there is none), the index just past it (the word may run on past `stop`), whether a sentence-end
// mark stands among the separators before it, and its hash, computed while scanning.
[[gnu::always_inline]] inline WordSpan FindNextWord(std::string_view text, std::size_t from, std::size_t stop) {
    bool afterSentenceEnd = false;
    while (from < stop && !IsLetter(static_cast<unsigned char>(text[from]))) {
        afterSentenceEnd = afterSentenceEnd || IsSentenceEnd(static_cast<unsigned char>(text[from]));
        ++from;
    }
    std::size_t end = from;
    std::uint64_t hash = text_hash::kSeed;
    while (from < stop && end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) {
        hash = text_hash::Step(hash, static_cast<unsigned char>(text[end]));
        ++end;
    }
    return WordSpan{text.substr(from, end - from), end, afterSentenceEnd, text_hash::Finish(hash)};
}

// Calls `onWord(word)` for every word of `text` (maximal runs of letters, views into `text`), in text order.
template <typename OnWord>
void ForEachWord(std::string_view text, OnWord onWord) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!IsLetter(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && IsLetter(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        }
        onWord(text.substr(start, pos - start));
    }
}

} // namespace letters
