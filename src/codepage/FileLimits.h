#pragma once

#include <cstdint>

namespace file_limits {

// The largest file the program reads as a text, in bytes; larger files are refused before any of them
// is read, so a huge file or an endless device never exhausts memory. The window and the replay driver
// share this one value.
inline constexpr std::int64_t kMaxFileSize = 64 * 1024 * 1024;

} // namespace file_limits
