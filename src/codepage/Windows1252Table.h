#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Windows-1252 code page as data, for the toolkit's QString conversion and the replay driver's
// UTF-8 conversion alike. Plain C++, so neither needs the other's libraries.
namespace codepage {

// Unicode of the bytes 0x80-0x9F; the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own
// number (C1 controls). Every other byte is its own code point.
// clang-format off
inline constexpr std::array<char16_t, 32> kHighControls = {
    /* 0x80 */ 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    /* 0x88 */ 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    /* 0x90 */ 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    /* 0x98 */ 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

// The Unicode code point of Windows-1252 `byte`.
constexpr char16_t ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80u] : char16_t{byte};
}

// The UTF-8 form of Windows-1252 `byte`: at most three bytes, as every character of the code page lies
// below U+10000; the fourth is zero.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
};
constexpr Utf8Bytes ToUtf8Bytes(unsigned char byte) {
    const char32_t cp = ToUnicode(byte);
    if (cp < 0x80) {
        return {{static_cast<char>(cp)}, 1};
    }
    if (cp < 0x800) {
        return {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
    }
    return {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
             static_cast<char>(0x80 | (cp & 0x3F))},
            3};
}

// The Windows-1252 byte of code point `cp`, or -1 when the code page has none.
constexpr int ToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace codepage
