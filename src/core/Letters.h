#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextHash.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace detail {

// The bytes of a window of 16 that FindNextWord reads at once: bit i of each mask stands for byte i.
struct WindowMasks {
    unsigned letters;
    unsigned sentenceEnds;
};

#if defined(__SSE2__)
// The masks of the 16 bytes at `p`, by comparisons that give what IsLetter and IsSentenceEnd give for
// every byte: with 0x20 set, A-Z and a-z fall into a-z, Ä and ä onto ä, Ö and ö onto ö, Ü and ü onto ü;
// ß is the only letter that 0x20 leaves alone and no other byte falls onto.
[[gnu::always_inline]] inline WindowMasks MasksAt(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i fromA = _mm_sub_epi8(folded, _mm_set1_epi8('a'));
    const __m128i az = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
    const auto is = [](__m128i v, unsigned char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c))); };
    const __m128i umlauts =
        _mm_or_si128(_mm_or_si128(is(folded, 0xE4), is(folded, 0xF6)), _mm_or_si128(is(folded, 0xFC), is(bytes, 0xDF)));
    const __m128i ends = _mm_or_si128(_mm_or_si128(is(bytes, '.'), is(bytes, '!')), is(bytes, '?'));
    return WindowMasks{static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(az, umlauts))),
                       static_cast<unsigned>(_mm_movemask_epi8(ends))};
}
#else
// The same from the byte table, where the processor offers no 16-byte compares.
inline WindowMasks MasksAt(const char* p) {
    WindowMasks masks{0, 0};
    for (unsigned i = 0; i < 16; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        masks.letters |= unsigned{IsLetter(c)} << i;
        masks.sentenceEnds |= unsigned{IsSentenceEnd(c)} << i;
    }
    return masks;
}
#endif

} // namespace detail

// The first word that begins at or after `from` and before `stop` (empty, with `end` at `stop`, when
// there is none), the index just past it (the word may run on past `stop`), whether a sentence-end
// mark stands among the separators before it, and its hash. `stop` is at most text.size().
//
// Where 16 bytes are left, it reads them at once as masks (words and the separators between them are
// mostly shorter than that, so a word usually costs one window and no branch per byte); byte by byte
// near the end of the text.
[[gnu::always_inline]] inline WordSpan FindNextWord(std::string_view text, std::size_t from, std::size_t stop) {
    constexpr std::size_t kWindow = 16;
    bool afterSentenceEnd = false;
    std::size_t end = 0; // past the word, once found
    for (;;) {
        if (from >= stop) {
            return WordSpan{text.substr(from, 0), from, afterSentenceEnd, text_hash::Hash({})};
        }
        if (text.size() - from >= kWindow) {
            const detail::WindowMasks masks = detail::MasksAt(text.data() + from);
            const std::size_t open = std::min(kWindow, stop - from); // a word must begin before `stop`
            const unsigned starts = masks.letters & ((1u << open) - 1);
            if (starts == 0) {
                afterSentenceEnd = afterSentenceEnd || (masks.sentenceEnds & ((1u << open) - 1)) != 0;
                from += open;
                continue;
            }
            const auto first = static_cast<unsigned>(std::countr_zero(starts));
            afterSentenceEnd = afterSentenceEnd || (masks.sentenceEnds & ((1u << first) - 1)) != 0;
            from += first;
            const unsigned after = ~masks.letters >> first & ((1u << (kWindow - first)) - 1);
            if (after != 0) {
                end = from + static_cast<unsigned>(std::countr_zero(after));
                break;
            }
            end = from + (kWindow - first);
            while (text.size() - end >= kWindow) {
                const unsigned others = ~detail::MasksAt(text.data() + end).letters & 0xFFFF;
                if (others != 0) {
                    end += static_cast<unsigned>(std::countr_zero(others));
                    break;
                }
                end += kWindow;
            }
            break;
        }
        if (IsLetter(static_cast<unsigned char>(text[from]))) {
            end = from + 1;
            break;
        }
        afterSentenceEnd = afterSentenceEnd || IsSentenceEnd(static_cast<unsigned char>(text[from]));
        ++from;
    }
    // The rest of a word that the windows did not reach the end of, byte by byte (at once past a word
    // that ended in a window).
    while (end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    const std::string_view word = text.substr(from, end - from);
    return WordSpan{word, end, afterSentenceEnd, text_hash::HashReadable(word, text.size() - from)};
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
