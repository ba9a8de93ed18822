#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "core/Letters.h"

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

} // namespace
