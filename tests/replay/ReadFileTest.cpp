#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

#include "replay/ReadFile.h"

namespace {

// A file with the given bytes in the temporary folder, removed at the end of the test.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        const char* folder = std::getenv("TMPDIR");
        m_path = std::string(folder != nullptr ? folder : "/tmp") + "/read_file_test.XXXXXX";
        const int fd = mkstemp(m_path.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

// Bytes that differ from offset to offset, so a slice read into the wrong place shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

TEST(ReadFile, ReadsRegularFilesWholeInSlicesOfEverySize) {
    const struct {
        std::size_t size;
        unsigned threads;
        std::size_t minSlice;
    } cases[] = {
        {0, 4, 1},    {1, 4, 1},    {7, 3, 2},    {1000, 1, 1},    {1000, 3, 7},
        {1000, 8, 1}, {1001, 8, 1}, {4097, 5, 1}, {4097, 5, 4096}, {100000, 15, 1 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", threads " + std::to_string(c.threads) + ", slice " +
                     std::to_string(c.minSlice));
        const std::string bytes = Pattern(c.size);
        const TempFile file(bytes);
        const replay::FileContent read =
            replay::ReadFile(file.path(), {.reserveExtra = 1, .threads = c.threads, .minSlice = c.minSlice});
        ASSERT_TRUE(read.content) << read.reason;
        EXPECT_EQ(*read.content, bytes);
        EXPECT_GE(read.content->capacity(), c.size + 1); // the spare byte stays for the caller
    }
}

TEST(ReadFile, ShrunkFileGivesWhatItStillHolds) {
    // As if the file had been cut short after its size was taken: every slice past its end reads nothing.
    const std::string bytes = Pattern(1000);
    const TempFile file(bytes);
    const int fd = open(file.path(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (const std::size_t claimed : {1001u, 1500u, 4000u}) {
        SCOPED_TRACE(claimed);
        std::string into(claimed, '\0');
        int error = 0;
        const std::optional<std::size_t> got = replay::ReadSlices(fd, into.data(), claimed, 4, 1, error);
        ASSERT_TRUE(got);
        ASSERT_EQ(*got, bytes.size());
        EXPECT_EQ(into.substr(0, *got), bytes);
    }
    close(fd);
}

TEST(ReadFile, ReadsOnPastTheSizeTheFileHadAtFirst) {
    // A file of the proc file system claims no size and yet has content, like a file that grew meanwhile.
    std::ifstream stream("/proc/version", std::ios::binary);
    if (!stream) {
        GTEST_SKIP() << "no /proc/version";
    }
    const std::string expected{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    const replay::FileContent read = replay::ReadFile("/proc/version", {.threads = 4, .minSlice = 1});
    ASSERT_TRUE(read.content) << read.reason;
    EXPECT_FALSE(read.content->empty());
    EXPECT_EQ(*read.content, expected);
}

TEST(ReadFile, RefusesRegularFileAboveTheLimit) {
    const std::size_t limit = std::size_t{1} << 20;
    const TempFile file(Pattern(limit + 1));
    const replay::FileContent read = replay::ReadFile(file.path(), {.regularLimit = limit, .threads = 4});
    EXPECT_FALSE(read.content);
    EXPECT_EQ(read.reason, "it is larger than 1 MiB, the program's limit");
    const TempFile atLimit(Pattern(limit));
    EXPECT_TRUE(replay::ReadFile(atLimit.path(), {.regularLimit = limit, .threads = 4}).content);
}

} // namespace
