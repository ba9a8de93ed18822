/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. One direction looks
 * up each byte's code point and encodes it; the other decodes and validates a sequence, then
 * searches the same table backwards for its byte. Sharing that table keeps the two directions
 * inverse to each other.
 */
#include "replay/Windows1252Utf8.h"

#include <array>
#include <cstdint>

namespace windows1252 {
namespace {

// Unicode code points of the bytes 0x80-0x9F; every other byte is its own code point.
// clang-format off
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};
// clang-format on

char32_t CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80u] : char32_t{byte};
}

// Handles code points up to U+FFFF, which covers everything CodePoint returns. Byte 0x80 is U+20AC
// and takes the last branch, giving E2 82 AC; byte 0xFC gives C3 BC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<char> ByteOf(char32_t cp) {
    // U+0080 to U+009F are left to the table: U+0081 is found there, while U+0080 has no byte,
    // since 0x80 means U+20AC.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `text[i]`, advancing `i`; std::nullopt for an invalid sequence
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // Needs `i` within the text, otherwise the unsigned subtraction would wrap.
    if (text.size() - i < length) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Indexed by sequence length: E0 80 80 decodes to 0, below the 0x800 a three-byte form must
    // reach, and is refused.
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    i += length;
    return cp;
}

} // namespace

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    // A lower bound, as a byte can become up to three.
    out.reserve(bytes.size());
    for (const char c : bytes) {
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view text, char unmappable) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<char32_t> cp = DecodeOne(text, i);
        if (!cp) {
            // One invalid sequence discards the whole result, whereas a valid character without a
            // byte costs only a substitution.
            return std::nullopt;
        }
        out += ByteOf(*cp).value_or(unmappable);
    }
    return out;
}

} // namespace windows1252
