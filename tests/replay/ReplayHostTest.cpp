/*
 * Pins down the conversion between Windows-1252 bytes and UTF-8, and the tab-separated line format
 * that rests on it in both directions. Text going out is escaped and converted to UTF-8 when a
 * line is made, and reaches a stream through the host. Scripted answers coming in are split into
 * lines, converted back to Windows-1252 and refused with a line number when malformed. Most cases
 * sit in tables of literal bytes, and SCOPED_TRACE names the failing row in most of the loops.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "codepage/Windows1252Utf8.h"
#include "replay/ReplayHost.h"

namespace {

TEST(Windows1252Utf8, ConvertsEveryByteAndBack) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", byte);
        SCOPED_TRACE(name);
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = windows1252::ToUtf8(one);
        // Bytes 0x80 to 0x9F are left out because their length varies: 0x80 becomes the three
        // bytes E2 82 AC, but 0x9F only the two bytes C5 B8.
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(utf8.size(), byte < 0x80 ? 1u : 2u); // Latin-1 range: the byte is its code point
        }
        // The way back must hold for the undefined bytes too, so no two of the 256 bytes may share
        // a UTF-8 form.
        EXPECT_EQ(windows1252::FromUtf8(utf8).bytes, one);
    }
    // The NUL row gives its length explicitly, since a string made from a plain literal would end
    // before the NUL. "\xDF" "e" is split because a hex escape would take the e as a further
    // digit.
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

TEST(Windows1252Utf8, RefusesInvalidUtf8AndCharactersTheCodePageLacks) {
    using Failure = windows1252::FromUtf8Result::Failure;
    // The unmappable field names the refused code point and must be 0 in every other outcome. For
    // example, C5 81 decodes to (5 << 6) | 1 = 0x141, a valid character without a byte in the code
    // page.
    const struct {
        const char* name;
        std::string utf8;
        Failure failure;
        char32_t unmappable;
    } cases[] = {
        {"truncated sequence", "\xC3", Failure::InvalidUtf8, 0},
        {"overlong NUL", "\xC0\x80", Failure::InvalidUtf8, 0},
        {"surrogate", "\xED\xA0\x80", Failure::InvalidUtf8, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Failure::InvalidUtf8, 0},
        {"lone continuation byte", "\x80", Failure::InvalidUtf8, 0},
        {"byte 0xFF", "a\xFF", Failure::InvalidUtf8, 0},
        // These became '?' without a word, merging different answers into one row.
        {"L with stroke", "\xC5\x81", Failure::Unmappable, 0x0141},
        {"CJK character", "x\xE4\xB8\xAD", Failure::Unmappable, 0x4E2D},
        {"byte-order mark", "\xEF\xBB\xBFHund", Failure::Unmappable, 0xFEFF},
        {"outside the BMP", "\xF0\x9F\x98\x80", Failure::Unmappable, 0x1F600},
        {"a question mark is a character", "?", Failure::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const windows1252::FromUtf8Result result = windows1252::FromUtf8(c.utf8);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.unmappable, c.unmappable);
    }
}

std::string Repeated(std::string_view part, std::size_t times) {
    std::string whole;
    for (std::size_t i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

TEST(ReplayHost, EscapesFields) {
    const struct {
        const char* name;
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {"empty", "", ""},
        {"every escape between letters", "a\\b\nc\rd\te\xE4", "a\\\\b\\nc\\rd\\te\xC3\xA4"},
        {"escapes only", "\t\t\\\n", "\\t\\t\\\\\\n"},
        {"escapes beside converted bytes", "\x80\n\xDF\t\x9F", "\xE2\x82\xAC\\n\xC3\x9F\\t\xC5\xB8"},
        {"an escape last", "Hund\r", "Hund\\r"},
        {"an escape first", "\\Hund", "\\\\Hund"},
        {"a backslash and its letter", "\\n", "\\\\n"},
        {"NUL and undefined bytes stay", std::string("\0\x81", 2), std::string("\0\xC2\x81", 3)},
        {"a message longer than the pieces it is escaped in", Repeated("\xE4\t", 20000),
         Repeated("\xC3\xA4\\t", 20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replay::EscapeField(c.bytes), c.escaped);
        // The prefix holds a real tab, which must stay unescaped: only the appended bytes are
        // converted.
        std::string line = "ask\t"; // appended after what the line holds
        replay::AppendEscaped(line, c.bytes);
        EXPECT_EQ(line, "ask\t" + c.escaped);
        // A whole line of fields, short ones and (the last case) one longer than its room is made at once.
        std::string lines = "x\n";
        // The empty field must still get its separator, hence two tabs in a row before the
        // converted \xFC.
        replay::ReplayHost::AppendLine(lines, {"message", c.bytes, "", "\xFC"});
        EXPECT_EQ(lines, "x\nmessage\t" + c.escaped + "\t\t\xC3\xBC\n");
    }
}

// Lines longer than a block go to the stream a piece at a time: what arrives is the lines AppendLine makes, in
// the order they were written, the short ones around them included.
TEST(ReplayHost, WritesLinesLongerThanABlockWhole) {
    // 100,000 bytes that grow to 200,000, as each \xE4 becomes two bytes and each tab a backslash
    // and a t.
    const std::string message = Repeated("\xE4\t", 50000);
    const std::string field = Repeated("ab\\", 30000);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        replay::ReplayHost host({}, out);
        host.WriteLine({"row", "Hund", "Nomen", "1"});
        host.ShowMessage(message);
        host.WriteLine({"long", field, "", field});
        host.WriteLine({"end"});
        // Flushed while the host still exists, so that everything is in the stream before it is
        // read back below.
        ASSERT_TRUE(host.Flush());
    }
    std::string expected;
    replay::ReplayHost::AppendLine(expected, {"row", "Hund", "Nomen", "1"});
    replay::ReplayHost::AppendLine(expected, {"message", message});
    replay::ReplayHost::AppendLine(expected, {"long", field, "", field});
    replay::ReplayHost::AppendLine(expected, {"end"});
    // One byte of room more than expected, so that surplus output makes the strings differ instead
    // of being cut off unnoticed.
    std::string written(expected.size() + 1, '\0');
    // A stream open for both needs repositioning between writing and reading, and reading has to
    // start at the first byte.
    std::rewind(out);
    written.resize(std::fread(written.data(), 1, written.size(), out));
    std::fclose(out);
    EXPECT_EQ(written, expected);
}

// The last tab of a line separates the stem from the code, so the stem in the fifth line keeps its
// own tab. A carriage return inside a stem stays, and the last line counts without a newline.
TEST(ReplayHost, ParsesAnswers) {
    std::string error;
    // clang-format off
    const std::optional<std::vector<replay::ScriptedAnswer>> answers =
        replay::ParseAnswers("=\nHund\t1\n\t0\nse\rhen\t2\nGr\t\xC3\xBC\xC3\x9F" "e\t5\n\xE2\x82\xAC\t3", error);
    // clang-format on
    ASSERT_TRUE(answers.has_value()) << error;
    ASSERT_EQ(answers->size(), 6u);
    EXPECT_TRUE((*answers)[0].keepsProposal);
    const struct {
        std::string stem;
        std::int32_t code;
    } expected[] = {
        // clang-format off
        {"Hund", 1}, {"", 0}, {"se\rhen", 2}, {"Gr\t\xFC\xDF" "e", 5}, {"\x80", 3},
        // clang-format on
    };
    // Answer 0 is the "=" line, checked above, so row i of the table belongs to answer i + 1.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE((*answers)[i + 1].keepsProposal);
        EXPECT_EQ((*answers)[i + 1].stem, expected[i].stem);
        EXPECT_EQ(WordClassCode((*answers)[i + 1].wordClass), expected[i].code);
    }
    // Empty content is a valid script without answers, not an error.
    EXPECT_EQ(replay::ParseAnswers("", error)->size(), 0u);
}

// A carriage return before the newline is not stripped, so "Hund\t1\r\n" fails although
// "Hund\t1\n" is accepted. An empty line is refused as well, and line numbers count from 1.
TEST(ReplayHost, RefusesMalformedAnswerLines) {
    const struct {
        const char* content;
        const char* error; // the start of the message
    } cases[] = {
        {"Hund\n", "line 1: expected"},
        {"Hund\t6\n", "line 1: expected"},
        {"Hund\t12\n", "line 1: expected"},
        {"Hund\t1\r\n", "line 1: expected"},
        {"=\r\n", "line 1: expected"},
        {"=\n\n", "line 2: expected"},
        {"Hund\t\n", "line 1: expected"},
        {"Hund\t-1\n", "line 1: expected"},
        {"Hund 1\n", "line 1: expected"},
        {"=\nHund\t1\nKatze\n", "line 3: expected"},
        {"\xC3\t1\n", "line 1: not valid UTF-8"},
        // Characters Windows-1252 lacks were answered as '?' without a word.
        {"=\n\xC5\x81\t1\n", "line 2: the character U+0141 has"},
        {"Hund\t1\n=\n\xE4\xB8\xAD\t0\n", "line 3: the character U+4E2D has"},
        {"\xEF\xBB\xBFHund\t1\n", "line 1: the character U+FEFF (a byte-order mark) has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        std::string error;
        EXPECT_EQ(replay::ParseAnswers(c.content, error), std::nullopt);
        EXPECT_EQ(error.substr(0, std::string_view(c.error).size()), c.error);
    }
}

} // namespace
