#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The bytes of a window of 16 that the scanner reads at once: bit i of each mask stands for byte i.
struct WindowMasks {
    unsigned letters;
    unsigned sentenceEnds;
};

// The masks of the 16 bytes at `p` from the byte table: the portable kernel, for any processor.
struct PortableMasks {
    static WindowMasks At(const char* p) {
        WindowMasks masks{0, 0};
        for (unsigned i = 0; i < 16; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            masks.letters |= unsigned{IsLetter(c)} << i;
            masks.sentenceEnds |= unsigned{IsSentenceEnd(c)} << i;
        }
        return masks;
    }
};

#if defined(__SSE2__)
// The same by 16-byte comparisons (SSE2, part of every x86-64 processor), which give what IsLetter and
// IsSentenceEnd give for every byte: with 0x20 set, A-Z and a-z fall into a-z, Ä and ä onto ä, Ö and ö
// onto ö, Ü and ü onto ü; ß is the only letter that 0x20 leaves alone and no other byte falls onto.
struct Sse2Masks {
    [[gnu::always_inline]] static WindowMasks At(const char* p) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i fromA = _mm_sub_epi8(folded, _mm_set1_epi8('a'));
        const __m128i az = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
        const auto is = [](__m128i v, unsigned char c) {
            return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c)));
        };
        const __m128i umlauts = _mm_or_si128(_mm_or_si128(is(folded, 0xE4), is(folded, 0xF6)),
                                             _mm_or_si128(is(folded, 0xFC), is(bytes, 0xDF)));
        const __m128i ends = _mm_or_si128(_mm_or_si128(is(bytes, '.'), is(bytes, '!')), is(bytes, '?'));
        return WindowMasks{static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(az, umlauts))),
                           static_cast<unsigned>(_mm_movemask_epi8(ends))};
    }
};
#endif

// The kernel the program scans with: SSE2 where the processor has it, unless the build asks for the portable
// one (TARNIK_PORTABLE_SCANNER, so that it is built and tested on x86-64 too).
#if defined(__SSE2__) && !defined(TARNIK_PORTABLE_SCANNER)
using ProgramMasks = Sse2Masks;
#else
using ProgramMasks = PortableMasks;
#endif

} // namespace detail

// The words that begin in text[from, stop), one after the other, in text order. A word may run on past
// `stop`.
//
// The scanner holds masks of 64 bytes at a time (letters and sentence marks, made 16 bytes at once), so
// that a word's start and end cost a few bit operations and no branch per byte, and the masks are made
// once for every 64 bytes rather than for every word. `Masks` is the kernel that makes them (see
// detail::ProgramMasks); every kernel gives the same words.
template <class Masks = detail::ProgramMasks>
class BasicWordScanner {
public:
    // `from` <= `stop` <= text.size().
    BasicWordScanner(std::string_view text, std::size_t from, std::size_t stop) : m_text(text), m_stop(stop) {
        Load(from);
    }

    // The next word: the word, the index just past it, whether a sentence-end mark stands among the
    // separators since the word before (since `from` for the first), and its hash. Once no word is left,
    // an empty word with `end` at `stop`, whose flag covers the separators up to `stop` (only on the
    // first such call).
    [[gnu::always_inline]] WordSpan Next() {
        WordSpan span;
        Next(span);
        return span;
    }
    // The same written into `span`, field by field; false for the empty word.
    [[gnu::always_inline]] bool Next(WordSpan& span) {
        bool afterSentenceEnd = false;
        while (m_starts == 0) {
            afterSentenceEnd = afterSentenceEnd || m_marks != 0;
            if (m_block + 64 >= m_stop) {
                m_marks = 0; // every later call ends here too
                span = WordSpan{m_text.substr(m_stop, 0), m_stop, afterSentenceEnd, text_hash::Hash({})};
                return false;
            }
            Load(m_block + 64);
        }
        const auto first = static_cast<unsigned>(std::countr_zero(m_starts));
        afterSentenceEnd = afterSentenceEnd || (m_marks & ((std::uint64_t{1} << first) - 1)) != 0;
        const std::size_t start = m_block + first;
        // A word runs on into the next 64 bytes when no other byte follows it in these; a block at or past
        // the text's end holds no letter.
        std::uint64_t others = ~m_letters & (~std::uint64_t{0} << first);
        while (others == 0) {
            Load(m_block + 64);
            others = ~m_letters;
        }
        const auto last = static_cast<unsigned>(std::countr_zero(others)); // the byte past the word
        const std::uint64_t after = ~std::uint64_t{0} << last;
        m_starts &= after;
        m_marks &= after;
        const std::size_t end = m_block + last;
        const std::string_view word(m_text.data() + start, end - start);
        span.word = word;
        span.end = end;
        span.afterSentenceEnd = afterSentenceEnd;
        span.hash = text_hash::HashReadable(word, m_text.size() - start);
        return true;
    }

private:
    // Holds the masks of text[block, block + 64): bit i for byte block + i, clear past the text's end; the
    // letters and sentence marks before `stop` also as the bytes left to read.
    void Load(std::size_t block) {
        m_block = block;
        // The last bytes of the text are read from a copy padded with zeros, which are neither letters nor
        // sentence marks.
        std::array<char, 64> padded; // filled below where it is read
        const char* p = padded.data();
        if (m_text.size() >= 64 && block <= m_text.size() - 64) {
            p = m_text.data() + block;
        } else {
            padded.fill(0);
            if (block < m_text.size()) {
                std::memcpy(padded.data(), m_text.data() + block, m_text.size() - block);
            }
        }
        std::uint64_t letterBits = 0;
        std::uint64_t endBits = 0;
        for (unsigned i = 0; i < 4; ++i) {
            const detail::WindowMasks masks = Masks::At(p + 16 * i);
            letterBits |= std::uint64_t{masks.letters} << (16 * i);
            endBits |= std::uint64_t{masks.sentenceEnds} << (16 * i);
        }
        const std::uint64_t open = m_stop <= block        ? 0
                                   : m_stop - block >= 64 ? ~std::uint64_t{0}
                                                          : (std::uint64_t{1} << (m_stop - block)) - 1;
        m_letters = letterBits;
        m_starts = letterBits & open;
        m_marks = endBits & open;
    }

    std::string_view m_text;
    std::size_t m_stop;
    std::size_t m_block = 0; // the first byte of the 64 whose masks are held
    std::uint64_t m_letters = 0;
    std::uint64_t m_starts = 0; // the letters of the block not read yet, before `stop`
    std::uint64_t m_marks = 0;  // the sentence marks of the block not read yet, before `stop`
};

using WordScanner = BasicWordScanner<>;

// The index just past the run of letters that begins at `from` (`from` itself when text[from] is no letter).
inline std::size_t WordEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsLetter(static_cast<unsigned char>(text[from]))) {
        ++from;
    }
    return from;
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
