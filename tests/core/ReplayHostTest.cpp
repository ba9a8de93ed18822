/*
 * Checks the conversion between Windows-1252 bytes and UTF-8, then the field escaping and answer
 * parsing of a replay. The second part leans on the first: escaping turns a field's bytes into
 * UTF-8, and parsing turns stems back into single bytes. The tests call free functions on literal
 * text and share no state, so their order does not matter.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayHost.h"
#include "replay/Windows1252Utf8.h"

namespace {

TEST(Windows1252Utf8, ConvertsEveryByteAndBack) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", byte);
        SCOPED_TRACE(name);
        // The count-and-character constructor keeps byte 0 as a text of length one; built from a C
        // string it would be empty.
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = windows1252::ToUtf8(one);
        // 0x80 to 0x9F are left out because their length varies: 0x80 becomes three bytes, 0x83
        // two.
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(utf8.size(), byte < 0x80 ? 1u : 2u); // Latin-1 range: the byte is its code point
        }
        EXPECT_EQ(windows1252::FromUtf8(utf8, '?'), one);
    }
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"\xC4pfel", "\xC3\x84pfel"},
        // clang-format off
        {"Ma\xDF" "e", "Ma\xC3\x9F" "e"},
        // clang-format on
        {"\x80", "\xE2\x82\xAC"},
        {"\x9F", "\xC5\xB8"},
        {"\x83", "\xC6\x92"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined: same-numbered controls
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windows1252::ToUtf8(c.bytes), c.utf8);
    }
}

TEST(Windows1252Utf8, RejectsInvalidUtf8AndReplacesUnmappableCharacters) {
    EXPECT_EQ(windows1252::FromUtf8("\xE2\x98\x83x", '?'), "?x"); // a snowman has no byte
    // In turn: a cut-off sequence, an overlong zero, a surrogate, a value above U+10FFFF, a lone
    // continuation byte and a byte UTF-8 never uses. These refuse the whole text, while a valid
    // but unmappable character is merely replaced.
    for (const char* invalid : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xFF"}) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(windows1252::FromUtf8(invalid, '?'), std::nullopt);
    }
}

TEST(ReplayHost, EscapesFields) {
    EXPECT_EQ(replay::EscapeField("a\\b\nc\rd\te\xE4"), "a\\\\b\\nc\\rd\\te\xC3\xA4");
}

TEST(ReplayHost, ParsesAnswers) {
    std::string error;
    // clang-format off
    const std::optional<std::vector<replay::ScriptedAnswer>> answers =
        replay::ParseAnswers("=\nHund\t1\n\t0\nse\rhen\t2\nGr\t\xC3\xBC\xC3\x9F" "e\t5\n\xE2\x82\xAC\t3", error);
    // clang-format on
    ASSERT_TRUE(answers.has_value()) << error;
    // The last line counts although no line break ends it.
    ASSERT_EQ(answers->size(), 6u);
    EXPECT_TRUE((*answers)[0].keepsProposal);
    const struct {
        std::string stem;
        int wordClass;
    } expected[] = {
        // clang-format off
        {"Hund", 1}, {"", 0}, {"se\rhen", 2}, {"Gr\t\xFC\xDF" "e", 5}, {"\x80", 3},
        // clang-format on
    };
    // Entry 0 is the "=" line, hence the shift by one. In "Gr\tüße\t5" the last tab separates the
    // class, so a stem may itself hold tabs.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE((*answers)[i + 1].keepsProposal);
        EXPECT_EQ((*answers)[i + 1].stem, expected[i].stem);
        EXPECT_EQ((*answers)[i + 1].wordClass, expected[i].wordClass);
    }
    // Empty content is a valid list of no answers, not an error.
    EXPECT_EQ(replay::ParseAnswers("", error)->size(), 0u);
}

TEST(ReplayHost, RefusesMalformedAnswerLines) {
    // One bad line refuses the whole content, as "Katze" does after two good lines.
    for (const char* content : {"Hund\n", "Hund\t6\n", "Hund\t12\n", "Hund\t1\r\n", "=\r\n", "=\n\n", "Hund\t\n",
                                "Hund\t-1\n", "Hund 1\n", "=\nHund\t1\nKatze\n", "\xC3\t1\n"}) {
        SCOPED_TRACE(content);
        std::string error;
        EXPECT_EQ(replay::ParseAnswers(content, error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
