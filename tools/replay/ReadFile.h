#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "codepage/FileLimits.h"

namespace replay {

// The whole content of a file, or why it could not be read (`content` empty, `reason` set).
struct FileContent {
    std::optional<std::string> content;
    std::string reason;
};

// How ReadFile reads.
struct ReadOptions {
    std::size_t reserveExtra = 0; // spare capacity after the content of a regular file
    std::size_t regularLimit = static_cast<std::size_t>(file_limits::kMaxFileSize); // the largest regular file
    unsigned threads = 1;                        // threads that read a large regular file side by side
    std::size_t minSlice = std::size_t{4} << 20; // the fewest bytes worth a thread of its own
};

// The whole file as raw bytes, with `reserveExtra` bytes of spare capacity for a regular file, or the
// reason it cannot be read. Regular files are read up to `regularLimit` bytes, in slices of at least
// `minSlice` bytes on up to `threads` threads; pipes and character devices up to the program's size
// limit. A pipe or device that gives nothing within two seconds is refused, so nothing blocks. A regular
// file that shrinks while it is read gives what it still held; one that grows is read on to its new end.
FileContent ReadFile(const char* path, const ReadOptions& options);

// The first `size` bytes of the open regular file `fd` into `into`, read with pread() in slices of at
// least `minSlice` bytes on up to `threads` threads (the calling thread one of them). Returns how many
// bytes from the start were read: `size`, or fewer when the file ended earlier (the bytes after that in
// `into` are then unspecified). std::nullopt, with the errno in `error`, when a read failed.
std::optional<std::size_t> ReadSlices(int fd, char* into, std::size_t size, unsigned threads, std::size_t minSlice,
                                      int& error);

} // namespace replay
