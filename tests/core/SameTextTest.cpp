#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "core/SameText.h"

namespace {

// A text kept padded is compared with texts of every length up to 17 that differ from it in one byte
// anywhere, or not at all, each followed by bytes that are not zero.
TEST(SameText, ComparesAPaddedTextByteForByte) {
    const std::string letters = "Abcdefghijklmnopq";
    for (std::size_t size = 0; size <= 17; ++size) {
        std::array<char, 17> padded{};
        letters.copy(padded.data(), size);
        for (std::size_t otherSize = 0; otherSize <= 17; ++otherSize) {
            for (std::size_t changed = 0; changed <= otherSize; ++changed) { // otherSize: none changed
                std::string other = letters.substr(0, otherSize) + std::string(16, '\xFF');
                if (changed < otherSize) {
                    other[changed] = 'x';
                }
                const std::string_view text(other.data(), otherSize);
                SCOPED_TRACE("size " + std::to_string(size) + ", other " + std::to_string(otherSize) + ", changed " +
                             std::to_string(changed));
                EXPECT_EQ(same_text::SameAsPadded(padded.data(), size, text),
                          same_text::Same(std::string_view(padded.data(), size), text));
                EXPECT_EQ(same_text::SameAsPadded(padded.data(), size, text),
                          size == otherSize && changed == otherSize);
            }
        }
    }
}

} // namespace
