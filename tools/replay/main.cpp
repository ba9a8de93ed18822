// analysis_replay TEXT_FILE [ANSWERS_FILE]: runs one analysis of the file's raw bytes with scripted
// answers and writes every request, message, row and figure as a TAB-separated UTF-8 line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "codepage/FileLimits.h"
#include "core/Analysis.h"
#include "replay/ReplayHost.h"

namespace {

// How long a pipe or device may stay silent before its first byte: a named pipe that nobody writes to
// is refused after this wait instead of blocking the run.
constexpr int kFirstByteWaitMs = 2000;

// The whole content of a file, or why it could not be read (`content` empty, `reason` set).
struct FileContent {
    std::optional<std::string> content;
    std::string reason;
};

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

std::string TooLarge() {
    return "it is larger than " + std::to_string(file_limits::kMaxFileSize / (1024 * 1024)) +
           " MiB, the program's limit";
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

// The whole file as raw bytes, with `reserveExtra` bytes of spare capacity for a regular file, or the
// reason it cannot be read. Regular files, pipes and character devices are read, up to the program's
// size limit; a pipe or device that gives nothing within kFirstByteWaitMs is refused, so nothing blocks.
FileContent ReadFile(const char* path, std::size_t reserveExtra) {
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
    constexpr auto kLimit = static_cast<std::size_t>(file_limits::kMaxFileSize);
    std::string content;
    if (regular) {
        if (status.st_size > file_limits::kMaxFileSize) {
            return Refused(TooLarge());
        }
        content.reserve(static_cast<std::size_t>(status.st_size) + reserveExtra);
    } else if (!WaitReadable(fd, kFirstByteWaitMs)) {
        return Refused("nothing was written to it within " + std::to_string(kFirstByteWaitMs / 1000) +
                       " seconds (a pipe without a writer?)");
    }
    // A regular file is read straight into place; whatever else it is (a pipe, a device, a file that grew
    // meanwhile) is read on in chunks until its end or one byte past the limit.
    char chunk[1 << 16];
    for (;;) {
        const std::size_t used = content.size();
        ssize_t got = 0;
        if (regular && used < content.capacity()) {
            content.resize(content.capacity());
            got = read(fd, content.data() + used, content.size() - used);
            content.resize(used + (got > 0 ? static_cast<std::size_t>(got) : 0));
        } else if ((got = read(fd, chunk, sizeof chunk)) > 0) {
            content.append(chunk, static_cast<std::size_t>(got));
        }
        if (got == 0) {
            return FileContent{std::move(content), {}};
        }
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                WaitReadable(fd, -1); // a writer is there and will write or close
            } else if (errno != EINTR) {
                return Refused("read error: " + std::string(std::strerror(errno)));
            }
        } else if (content.size() > kLimit) {
            return Refused(TooLarge());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: analysis_replay TEXT_FILE [ANSWERS_FILE]\n", stderr);
        return 2;
    }
    FileContent text = ReadFile(argv[1], 1);
    if (!text.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", argv[1], text.reason.c_str());
        return 2;
    }
    std::vector<replay::ScriptedAnswer> answers;
    if (argc == 3) {
        const FileContent script = ReadFile(argv[2], 0);
        if (!script.content) {
            std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", argv[2], script.reason.c_str());
            return 2;
        }
        std::string error;
        std::optional<std::vector<replay::ScriptedAnswer>> parsed = replay::ParseAnswers(*script.content, error);
        if (!parsed) {
            std::fprintf(stderr, "analysis_replay: %s: %s\n", argv[2], error.c_str());
            return 2;
        }
        answers = std::move(*parsed);
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    replay::ReplayHost host(std::move(answers), stdout);
    Analysis analysis(host);
    analysis.m_strAnalyse = std::move(*text.content);
    analysis.m_strAnalyse += '\n';
    analysis.RunAnalysis();

    const VocabularyTable& table = analysis.m_listWords;
    for (const int row : table.SortedRows()) {
        host.WriteLine({"row", table.GetItemText(row, 0), table.GetItemText(row, 1), table.GetItemText(row, 2)});
    }
    host.WriteLine({"figures", std::to_string(analysis.m_nTextLength), std::to_string(analysis.m_nVocabulary),
                    analysis.m_strRelation});
    analysis.ShowHistogram();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "analysis_replay: cannot write the output: %s\n", std::strerror(errno));
        return 2;
    }
    return 0;
}
