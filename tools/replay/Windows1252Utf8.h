#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between Windows-1252 bytes and UTF-8, for the replay driver's input and output.
namespace windows1252 {

// Every byte as its Windows-1252 character in UTF-8; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of UTF-8 `text`; a character the code page lacks becomes `unmappable`.
// std::nullopt when `text` is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view text, char unmappable);

} // namespace windows1252
