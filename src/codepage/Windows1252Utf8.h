#pragma once

#include <string>
#include <string_view>

// Conversion between Windows-1252 bytes and UTF-8, for the lexicon files and the replay driver.
namespace windows1252 {

// Every byte as its Windows-1252 character in UTF-8; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string ToUtf8(std::string_view bytes);

// The outcome of FromUtf8: the bytes when `failure` is None, else why there are none.
struct FromUtf8Result {
    enum class Failure { None, InvalidUtf8, Unmappable };
    std::string bytes;
    Failure failure = Failure::None;
    char32_t unmappable = 0; // the first character the code page lacks, for Failure::Unmappable
};

// The Windows-1252 bytes of UTF-8 `text`. Nothing is replaced: text that is not valid UTF-8, or holds a
// character Windows-1252 lacks (a byte-order mark U+FEFF too), gives no bytes and the reason.
FromUtf8Result FromUtf8(std::string_view text);

} // namespace windows1252
