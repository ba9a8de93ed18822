#pragma once

#include <string>
#include <string_view>

namespace replay {

// A file written whole or not at all: the content goes to a temporary file beside the target, which is
// renamed over the target only once everything is written, so a failure never destroys an existing file.
// A temporary file left behind by a failure is removed.
class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the temporary file beside `path`; false, with the reason in `error`, when the folder does not
    // exist or cannot be written, or the target exists and is read-only (has no write permission at all).
    [[nodiscard]] bool Open(std::string path, std::string& error);

    // Writes `content` and renames the temporary file over the target; false, with the reason in `error`,
    // when writing or renaming fails (the target is then as it was).
    [[nodiscard]] bool Commit(std::string_view content, std::string& error);

private:
    std::string m_path;
    std::string m_temporary; // empty when there is none
    int m_fd = -1;
};

} // namespace replay
