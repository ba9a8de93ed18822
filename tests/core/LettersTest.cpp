#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "core/Letters.h"
#include "core/TextHash.h"

namespace {

// clang-format off
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC\xDF" "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC";
// clang-format on
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC";
constexpr std::string_view kSentenceEnds = ".!?";

std::string ByteName(unsigned byte) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", byte);
    return name;
}

bool Contains(std::string_view set, unsigned byte) {
    return set.find(static_cast<char>(byte)) != std::string_view::npos;
}

TEST(Letters, ClassifiesEveryByte) {
    ASSERT_EQ(kLetters.size(), 59u);
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(ByteName(byte));
        const auto c = static_cast<unsigned char>(byte);
        EXPECT_EQ(letters::IsLetter(c), Contains(kLetters, byte));
        EXPECT_EQ(letters::IsCapital(c), Contains(kCapitals, byte));
        EXPECT_EQ(letters::IsSentenceEnd(c), Contains(kSentenceEnds, byte));
    }
}

TEST(Letters, LowerCasesCapitalsAndKeepsEveryOtherByte) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(ByteName(byte));
        unsigned expected = byte;
        if (byte >= 'A' && byte <= 'Z') {
            expected = byte - 'A' + 'a';
        } else if (byte == 0xC4 || byte == 0xD6 || byte == 0xDC) { // the umlauts' lower case is 0x20 above
            expected = byte + 0x20;
        }
        EXPECT_EQ(letters::ToLower(static_cast<unsigned char>(byte)), expected);
    }
}

// The next word by a plain reading, byte by byte: what the scanner must give, word after word, wherever it
// starts and stops.
letters::WordSpan NextWordByteByByte(std::string_view text, std::size_t from, std::size_t stop) {
    bool afterSentenceEnd = false;
    while (from < stop && !Contains(kLetters, static_cast<unsigned char>(text[from]))) {
        afterSentenceEnd = afterSentenceEnd || Contains(kSentenceEnds, static_cast<unsigned char>(text[from]));
        ++from;
    }
    std::size_t end = from;
    while (from < stop && end < text.size() && Contains(kLetters, static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return letters::WordSpan{text.substr(from, end - from), end, afterSentenceEnd, 0};
}

// Every kernel the scanner can be built with: each is held to the byte table and to a reading byte by byte.
template <class Masks>
class ScannerKernel : public ::testing::Test {};
#if defined(__SSE2__)
using Kernels = ::testing::Types<letters::detail::PortableMasks, letters::detail::Sse2Masks>;
#else
using Kernels = ::testing::Types<letters::detail::PortableMasks>;
#endif
TYPED_TEST_SUITE(ScannerKernel, Kernels);

// Every byte value at every place of a window, among letters and among other bytes.
TYPED_TEST(ScannerKernel, MasksEveryByteAsTheTableDoes) {
    for (const char around : {'a', ' ', '.'}) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (unsigned place = 0; place < 16; ++place) {
                SCOPED_TRACE(ByteName(byte) + " at " + std::to_string(place) + " among '" + around + "'");
                std::string window(16, around);
                window[place] = static_cast<char>(byte);
                const letters::detail::WindowMasks masks = TypeParam::At(window.data());
                for (unsigned i = 0; i < 16; ++i) {
                    const auto c = static_cast<unsigned char>(window[i]);
                    ASSERT_EQ((masks.letters >> i & 1) != 0, Contains(kLetters, c)) << "byte " << i;
                    ASSERT_EQ((masks.sentenceEnds >> i & 1) != 0, Contains(kSentenceEnds, c)) << "byte " << i;
                }
            }
        }
    }
}

// Every byte as a letter, a sentence mark or another separator, in runs of every length up to past two
// blocks of the scan, ending right at the end of the text or not; every start and a few stops, each
// scanned to its end.
TYPED_TEST(ScannerKernel, ReadsWhatAByteByByteReadingReads) {
    std::string text;
    for (unsigned byte = 0; byte < 256; ++byte) {
        text += static_cast<char>(byte);
        text += static_cast<char>(kLetters[byte % kLetters.size()]);
    }
    for (std::size_t length = 1; length <= 140; length += length < 70 ? 1 : 7) {
        text += std::string(length, kLetters[length % kLetters.size()]);
        text += length % 3 == 0 ? ". " : std::string(length % 5 + 1, ',');
        text += std::string(length, '?' + static_cast<char>(length % 2)); // '?' or '@'
    }
    text += "Ende";
    for (const std::string_view whole : {std::string_view(text), std::string_view(text).substr(0, text.size() - 7)}) {
        for (std::size_t from = 0; from <= whole.size(); ++from) {
            for (const std::size_t stop :
                 {whole.size(), std::min(whole.size(), from + 1), std::min(whole.size(), from + 9),
                  std::min(whole.size(), from + 65), std::min(whole.size(), from + 200)}) {
                SCOPED_TRACE("from " + std::to_string(from) + " stop " + std::to_string(stop));
                letters::BasicWordScanner<TypeParam> scanner(whole, from, stop);
                std::size_t at = from;
                for (;;) {
                    const letters::WordSpan found = scanner.Next();
                    letters::WordSpan expected = NextWordByteByByte(whole, at, stop);
                    if (expected.word.empty()) { // also after a word that ran on past `stop`
                        expected.word = whole.substr(stop, 0);
                        expected.end = stop;
                    }
                    ASSERT_EQ(found.word, expected.word);
                    ASSERT_EQ(found.word.data(), expected.word.data());
                    ASSERT_EQ(found.end, expected.end);
                    ASSERT_EQ(found.afterSentenceEnd, expected.afterSentenceEnd);
                    if (found.word.empty()) {
                        break;
                    }
                    ASSERT_EQ(found.hash, text_hash::Hash(found.word));
                    at = found.end;
                }
                const letters::WordSpan again = scanner.Next(); // and empty from then on
                ASSERT_TRUE(again.word.empty());
                ASSERT_EQ(again.end, stop);
                ASSERT_FALSE(again.afterSentenceEnd);
            }
            if (from > 600 && from % 64 != 0) {
                from += 13; // the long runs need fewer starts
            }
        }
    }
}

// The hash reads a text in blocks of eight bytes, the last one short; every length across two blocks gives
// the hash of the same bytes joined from two parts, and the one read with bytes after it.
TEST(Letters, HashIsTheSameHoweverTheTextIsHandedIn) {
    std::string bytes;
    for (unsigned i = 0; i < 40; ++i) {
        bytes += static_cast<char>(i * 37 + 1);
    }
    for (std::size_t size = 0; size <= 24; ++size) {
        const std::string_view text = std::string_view(bytes).substr(0, size);
        SCOPED_TRACE(size);
        for (std::size_t split = 0; split <= size; ++split) {
            EXPECT_EQ(text_hash::Hash(text.substr(0, split), text.substr(split)), text_hash::Hash(text));
        }
        EXPECT_EQ(text_hash::HashReadable(text, bytes.size()), text_hash::Hash(text));
        EXPECT_NE(text_hash::Hash(text), text_hash::Hash(std::string(text) + '\0'));
    }
}

} // namespace
