#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
