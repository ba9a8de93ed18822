// analysis_replay [--threads N] [--remember] [--lexicon FILE]... [--save-lexicon FILE] [--contexts ENTRY] TEXT_FILE
// [ANSWERS_FILE]: runs one analysis of the file's raw bytes with scripted answers and writes every request, message,
// row and figure as a TAB-separated UTF-8 line. --contexts then writes a line "context", byte offset, word as written
// for every occurrence counted on the entry ENTRY (UTF-8), in text order, found by a rerun with the run's answers.
// --threads sets how many threads the analysis uses (default: one per core); the output is the same for every number.
// With --remember the run remembers decisions (see Analysis::SetMemory), starting from the lexicons loaded with
// --lexicon, and reports how many words it settled from memory;
// --save-lexicon writes what is remembered at the end. Both imply --remember.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "codepage/FileLimits.h"
#include "codepage/Windows1252Utf8.h"
#include "core/Analysis.h"
#include "core/Lexicon.h"
#include "core/Occurrences.h"
#include "replay/ReplayHost.h"
#include "replay/SaveFile.h"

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

// The largest regular file taken as the text: the replay driver also times the analysis on texts
// larger than the window's limit. Its size is known before anything is read, so memory stays bounded;
// pipes and devices keep the program's limit.
constexpr std::size_t kMaxRegularTextSize = std::size_t{512} * 1024 * 1024;

std::string TooLarge(std::size_t limit) {
    return "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB, the program's limit";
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
// reason it cannot be read. Regular files are read up to `regularLimit` bytes, pipes and character
// devices up to the program's size limit; a pipe or device that gives nothing within kFirstByteWaitMs is refused, so
// nothing blocks.
FileContent ReadFile(const char* path, std::size_t reserveExtra,
                     std::size_t regularLimit = static_cast<std::size_t>(file_limits::kMaxFileSize)) {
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
    const std::size_t limit = regular ? regularLimit : static_cast<std::size_t>(file_limits::kMaxFileSize);
    std::string content;
    if (regular) {
        if (static_cast<std::uint64_t>(status.st_size) > limit) {
            return Refused(TooLarge(limit));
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
        } else if (content.size() > limit) {
            return Refused(TooLarge(limit));
        }
    }
}

constexpr const char* kUsage =
    "usage: analysis_replay [--threads N] [--remember] [--lexicon FILE]... [--save-lexicon FILE] [--contexts ENTRY] "
    "TEXT_FILE [ANSWERS_FILE]\n";

// The command line: options first, then one or two files.
struct Options {
    EngineOptions engine;
    bool remember = false;
    std::vector<const char*> lexicons;
    const char* saveLexicon = nullptr;
    std::optional<std::string> contexts; // the entry, Windows-1252
    std::vector<const char*> files;
};

// The number after --threads: 1 to 1024, else std::nullopt.
std::optional<unsigned> ParseThreads(const char* text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value < 1 || value > 1024) {
        return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

// The options of `argv`, or std::nullopt for an unknown option, an option without its value or a wrong
// number of files. An option takes its value from the next argument.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--remember") {
            options.remember = true;
        } else if (argument == "--lexicon" && hasValue) {
            options.remember = true;
            options.lexicons.push_back(argv[++i]);
        } else if (argument == "--threads" && hasValue) {
            const std::optional<unsigned> threads = ParseThreads(argv[++i]);
            if (!threads) {
                std::fprintf(stderr, "analysis_replay: --threads needs a number from 1 to 1024, not %s\n", argv[i]);
                return std::nullopt;
            }
            options.engine.threads = *threads;
        } else if (argument == "--save-lexicon" && hasValue) {
            options.remember = true;
            options.saveLexicon = argv[++i];
        } else if (argument == "--contexts" && hasValue) {
            windows1252::FromUtf8Result entry = windows1252::FromUtf8(argv[++i]);
            if (entry.failure != windows1252::FromUtf8Result::Failure::None) {
                std::fprintf(stderr,
                             "analysis_replay: --contexts needs an entry in UTF-8 that Windows-1252 can hold\n");
                return std::nullopt;
            }
            options.contexts = std::move(entry.bytes);
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            options.files.push_back(argv[i]);
        }
    }
    if (options.files.empty() || options.files.size() > 2) {
        return std::nullopt;
    }
    return options;
}

bool LoadLexicon(const char* path, Lexicon& memory) {
    const FileContent file = ReadFile(path, 0);
    if (!file.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", path, file.reason.c_str());
        return false;
    }
    const LexiconParse parsed = Lexicon::Parse(*file.content);
    if (!parsed.lexicon) {
        std::fprintf(stderr, "analysis_replay: %s: %s\n", path, windows1252::ToUtf8(parsed.error).c_str());
        return false;
    }
    memory.Merge(*parsed.lexicon);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char* textPath = options->files[0];
    FileContent text = ReadFile(textPath, 1, kMaxRegularTextSize);
    if (!text.content) {
        std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", textPath, text.reason.c_str());
        return 2;
    }
    std::vector<replay::ScriptedAnswer> answers;
    if (options->files.size() == 2) {
        const char* answersPath = options->files[1];
        const FileContent script = ReadFile(answersPath, 0);
        if (!script.content) {
            std::fprintf(stderr, "analysis_replay: cannot read %s: %s\n", answersPath, script.reason.c_str());
            return 2;
        }
        std::string error;
        std::optional<std::vector<replay::ScriptedAnswer>> parsed = replay::ParseAnswers(*script.content, error);
        if (!parsed) {
            std::fprintf(stderr, "analysis_replay: %s: %s\n", answersPath, error.c_str());
            return 2;
        }
        answers = std::move(*parsed);
    }
    Lexicon memory;
    for (const char* path : options->lexicons) {
        if (!LoadLexicon(path, memory)) {
            return 2;
        }
    }
    // The target is checked before the run, so a save that cannot succeed stops before any output.
    replay::SaveFile saved;
    std::string saveError;
    if (options->saveLexicon != nullptr && !saved.Open(options->saveLexicon, saveError)) {
        std::fprintf(stderr, "analysis_replay: cannot save %s: %s\n", options->saveLexicon, saveError.c_str());
        return 2;
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    replay::ReplayHost host(std::move(answers), stdout);
    Analysis analysis(host);
    analysis.SetEngine(options->engine);
    if (options->remember) {
        analysis.SetMemory(&memory);
    }
    analysis.m_strAnalyse = std::move(*text.content);
    analysis.m_strAnalyse += '\n';
    const std::optional<Lexicon> memoryAtStart =
        options->contexts && options->remember ? std::optional<Lexicon>(memory) : std::nullopt;
    analysis.RunAnalysis();
    memory.Merge(analysis.m_learned);

    const VocabularyTable& table = analysis.m_listWords;
    for (const int row : table.SortedRows()) {
        host.WriteLine({"row", table.GetItemText(row, 0), table.GetItemText(row, 1), table.GetItemText(row, 2)});
    }
    host.WriteLine({"figures", std::to_string(analysis.m_nTextLength), std::to_string(analysis.m_nVocabulary),
                    analysis.m_strRelation});
    if (options->remember) {
        host.WriteLine({"remembered", std::to_string(analysis.m_nRemembered)});
    }
    analysis.ShowHistogram();
    if (options->contexts) {
        const int row = analysis.FindEntry(*options->contexts);
        const std::string_view analysed = analysis.m_strAnalyse;
        for (const occurrences::Occurrence& found :
             occurrences::OfRow(analysed, host.Given(), row, memoryAtStart ? &*memoryAtStart : nullptr)) {
            host.WriteLine({"context", std::to_string(found.offset), analysed.substr(found.offset, found.length)});
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "analysis_replay: cannot write the output: %s\n", std::strerror(errno));
        return 2;
    }
    if (options->saveLexicon != nullptr && !saved.Commit(memory.ToFile(), saveError)) {
        std::fprintf(stderr, "analysis_replay: cannot save %s: %s\n", options->saveLexicon, saveError.c_str());
        return 2;
    }
    return 0;
}
