#pragma once

#include <cstdint>

namespace file_limits {

// The largest file the program reads as a text, in bytes; larger files are refused before any of them
// is read, so a huge file or an endless device never exhausts memory. The window and the replay driver
// share this one value. It is as large as the main window's edit field can take and still show a file of
// the worst shape (one single line, or millions of short lines) within seconds: laying out the text costs
// about half a second per MB of one line (bench/load_bench).
inline constexpr std::int64_t kMaxFileSize = 10 * 1024 * 1024;

} // namespace file_limits
