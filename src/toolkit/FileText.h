#pragma once

#include <string_view>

#include <QString>

// How the bytes of a loaded file become the text of the edit field; beside the code-page conversion of
// Windows1252.h, the other place where bytes become a QString.
namespace file_text {

// The text of a file's bytes: UTF-16 after a UTF-16 byte-order mark (either byte order; an odd last byte and an
// unpaired surrogate become U+FFFD), UTF-8 when the bytes are valid UTF-8 (a UTF-8 byte-order mark is dropped),
// otherwise every byte as its Windows-1252 character. A Windows-1252 text with umlauts is never valid UTF-8, so it
// is taken byte for byte. Every byte of the file reaches the text.
QString Decode(std::string_view bytes);

} // namespace file_text
