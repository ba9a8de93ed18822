#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gunzip {

// The outcome of Inflate: the bytes, or a German message (Windows-1252) saying why there are none.
struct Inflated {
    std::optional<std::string> bytes;
    std::string error;
};

// The data that the gzip stream `compressed` holds, of at most `limit` bytes; bytes that do not start
// like a gzip stream are given back as they are (so a file may also be stored plain). A damaged or cut
// stream, and one that holds more than `limit` bytes, give no bytes and the reason.
Inflated Inflate(std::string_view compressed, std::size_t limit);

} // namespace gunzip
