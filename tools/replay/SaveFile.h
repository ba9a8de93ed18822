#pragma once

#include <string>
#include <string_view>

namespace replay {

// A file written whole or not at all: the content goes to a temporary file beside the target, which is
// renamed over the target only once everything is written, so a failure never destroys an existing file.
// The temporary file has no name until it is complete (where the file system offers that), so a process
// killed before then leaves nothing behind; one left by a failure is removed. A symbolic link is followed to
// its target, which is written; a target that exists and is not a regular file is refused.
class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the temporary file beside `path`; false, with the reason in `error`, when the folder does not
    // exist or cannot be written, or the target exists and is a folder, no regular file, or read-only (has no
    // write permission at all).
    [[nodiscard]] bool Open(std::string path, std::string& error);

    // Writes `content` and renames the temporary file over the target; false, with the reason in `error`,
    // when writing or renaming fails (the target is then as it was).
    [[nodiscard]] bool Commit(std::string_view content, std::string& error);

private:
    // Gives the complete unnamed temporary file a name beside the target, in m_temporary; false with errno set.
    bool NameTemporary();

    std::string m_path;      // the file written: the target, or the end of its chain of symbolic links
    std::string m_temporary; // the temporary file's name; empty while it has none
    int m_fd = -1;
};

} // namespace replay
