#include "replay/ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/RunParts.h"

namespace replay {
namespace {

// How long a pipe or device may stay silent before its first byte: a named pipe that nobody writes to
// is refused after this wait instead of blocking the run.
constexpr int kFirstByteWaitMs = 2000;

FileContent Refused(std::string reason) {
    return FileContent{std::nullopt, std::move(reason)};
}

std::string ReasonOf(int error) {
    switch (error) {
    case ENOENT:
        return "there is no such file";
    case ENOTDIR:
        return "a part of its path is not a folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "it is a folder";
    default:
        return std::strerror(error);
    }
}

std::string TooLarge(std::size_t limit) {
    return "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB, the program's limit";
}

FileContent ReadError(int error) {
    return Refused("read error: " + std::string(std::strerror(error)));
}

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits until `fd` has something to read (or its writer has gone); false when `timeoutMs` (-1: no limit)
// passed first.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd request{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&request, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready != 0;
}

// Asks the kernel to back the pages of a large buffer with huge pages where it can: faulting in and later
// freeing a text of a hundred MB then takes fifty page faults instead of twenty-five thousand, and the
// analysis walks it with fewer TLB misses. Only a hint; the content is untouched.
void AdviseHugePages([[maybe_unused]] char* buffer, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kWorthIt = std::size_t{4} << 20;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + size) / page * page;
    if (size >= kWorthIt && last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // a refusal changes nothing
    }
#endif
}

// One slice of ReadSlices: its range, and what reading it gave.
struct Slice {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t reached = 0; // the end of what was read: `end` unless the file ended first
    int error = 0;           // the errno of a failed read, else 0
};

// Reads `slice` of `fd` into `into` (indexed by file offset) until its end or the file's.
void ReadSlice(int fd, char* into, Slice& slice) {
    std::size_t at = slice.begin;
    while (at < slice.end) {
        const ssize_t got = pread(fd, into + at, slice.end - at, static_cast<off_t>(at));
        if (got > 0) {
            at += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            WaitReadable(fd, -1);
        } else if (errno != EINTR) {
            slice.error = errno;
            break;
        }
    }
    slice.reached = at;
}

} // namespace

std::optional<std::size_t> ReadSlices(int fd, char* into, std::size_t size, unsigned threads, std::size_t minSlice,
                                      int& error) {
    const std::size_t count = run_parts::PartsFor(size, threads, minSlice);
    std::vector<Slice> slices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const run_parts::Range range = run_parts::PartOf(size, count, i);
        slices[i].begin = range.begin;
        slices[i].end = range.end;
    }
    run_parts::RunParts(count, [fd, into, &slices](std::size_t i) { ReadSlice(fd, into, slices[i]); });
    for (const Slice& slice : slices) {
        if (slice.error != 0) {
            error = slice.error;
            return std::nullopt;
        }
    }
    // The content ends where the first slice came up short: the file ended there while it was read.
    for (const Slice& slice : slices) {
        if (slice.reached < slice.end) {
            return slice.reached;
        }
    }
    return size;
}

FileContent ReadFile(const char* path, const ReadOptions& options) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Refused(ReasonOf(errno));
    }
    const Descriptor file(fd);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return Refused(ReasonOf(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return Refused(ReasonOf(EISDIR));
    }
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && !S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode)) {
        return Refused("it is not a regular file, a pipe or a character device");
    }
    const std::size_t limit = regular ? options.regularLimit : static_cast<std::size_t>(file_limits::kMaxFileSize);
    std::string content;
    if (regular) {
        if (static_cast<std::uint64_t>(status.st_size) > limit) {
            return Refused(TooLarge(limit));
        }
        // The size that fstat() gave is read straight into place, side by side; what the file holds beyond
        // it (it grew meanwhile) is read on below. The string's buffer is not filled with zeros first: each
        // page is first touched by the thread that reads into it.
        const auto size = static_cast<std::size_t>(status.st_size);
        content.reserve(size + options.reserveExtra);
        AdviseHugePages(content.data(), content.capacity());
        int error = 0;
        std::optional<std::size_t> got;
        std::exception_ptr failure;
        content.resize_and_overwrite(size, [&](char* buffer, std::size_t) noexcept {
            try {
                got = ReadSlices(fd, buffer, size, options.threads, options.minSlice, error);
            } catch (...) {
                failure = std::current_exception(); // must not leave the callback: kept to be thrown below
            }
            return got.value_or(0);
        });
        if (failure) {
            std::rethrow_exception(failure);
        }
        if (!got) {
            return ReadError(error);
        }
        if (*got < size) {
            return FileContent{std::move(content), {}}; // the file shrank: its end is reached
        }
        if (lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) {
            return ReadError(errno);
        }
    } else if (!WaitReadable(fd, kFirstByteWaitMs)) {
        return Refused("nothing was written to it within " + std::to_string(kFirstByteWaitMs / 1000) +
                       " seconds (a pipe without a writer?)");
    }
    // The spare capacity of a regular file is filled in place; whatever else it is (a pipe, a device, a file
    // that grew meanwhile) is read on in chunks until its end or one byte past the limit.
    char chunk[1 << 16];
    for (;;) {
        const std::size_t used = content.size();
        ssize_t got = 0;
        int error = 0;
        if (regular && used < content.capacity()) {
            content.resize_and_overwrite(content.capacity(), [&](char* buffer, std::size_t capacity) noexcept {
                got = read(fd, buffer + used, capacity - used);
                error = errno;
                return used + (got > 0 ? static_cast<std::size_t>(got) : 0);
            });
        } else {
            got = read(fd, chunk, sizeof chunk);
            error = errno;
            if (got > 0) {
                content.append(chunk, static_cast<std::size_t>(got));
            }
        }
        if (got == 0) {
            return FileContent{std::move(content), {}};
        }
        if (got < 0) {
            if (error == EAGAIN || error == EWOULDBLOCK) {
                WaitReadable(fd, -1); // a writer is there and will write or close
            } else if (error != EINTR) {
                return ReadError(error);
            }
        } else if (content.size() > limit) {
            return Refused(TooLarge(limit));
        }
    }
}

} // namespace replay
