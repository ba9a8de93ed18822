/*
 * Converts between Windows-1252 bytes and UTF-8 by way of Unicode code points. ToUtf8 has no
 * failure to report, as every byte maps to a code point, while FromUtf8 stops at the first invalid
 * sequence or unmappable character, and its result then holds the bytes converted up to there
 * together with the kind of failure.
 */
#include "codepage/Windows1252Utf8.h"

#include <array>
#include <cstdint>
#include <optional>

#include "codepage/Windows1252Table.h"

namespace windows1252 {
namespace {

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
        // Stray continuation bytes end here, and so do 0xC0 and 0xC1, which could only begin
        // overlong forms.
        return std::nullopt;
    }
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
    // Smallest code point that needs each length, indexed by that length: E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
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
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const codepage::Utf8Bytes utf8 = codepage::ToUtf8Bytes(static_cast<unsigned char>(c));
        out.append(utf8.bytes.data(), utf8.size);
    }
    return out;
}

FromUtf8Result FromUtf8(std::string_view text) {
    FromUtf8Result result;
    result.bytes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<char32_t> cp = DecodeOne(text, i);
        if (!cp) {
            result.failure = FromUtf8Result::Failure::InvalidUtf8;
            return result;
        }
        const int byte = codepage::ToByte(*cp);
        // U+0080 ends here, since byte 0x80 stands for the euro sign, whereas U+0081 is in the
        // table and passes.
        if (byte < 0) {
            result.failure = FromUtf8Result::Failure::Unmappable;
            result.unmappable = *cp;
            return result;
        }
        result.bytes += static_cast<char>(byte);
    }
    return result;
}

} // namespace windows1252
