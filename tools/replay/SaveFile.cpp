/*
 * Saves content by way of a temporary file that replaces the target in one rename. Open must
 * succeed before Commit, which can run once per object because it closes the descriptor. The
 * destructor uses the descriptor and the temporary name to tell what is left to clean up.
 */
#include "replay/SaveFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace replay {
namespace {

std::string ReasonOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "its folder does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
        return "permission denied";
    case ENOSPC:
        return "the disk is full";
    default:
        return std::strerror(error);
    }
}

} // namespace

SaveFile::~SaveFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
    }
}

bool SaveFile::Open(std::string path, std::string& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            error = "it is a folder";
            return false;
        }
        // Renaming needs write permission on the folder, not on the target, so without this check
        // a read-only file would be replaced.
        if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            error = "it is read-only";
            return false;
        }
    }
    m_path = std::move(path);
    // The temporary file shares the target's folder because rename cannot cross file systems;
    // mkstemp overwrites the six X's in place.
    std::string pattern = m_path + ".XXXXXX";
    m_fd = mkstemp(pattern.data());
    if (m_fd < 0) {
        error = ReasonOf(errno);
        return false;
    }
    m_temporary = std::move(pattern);
    return true;
}

bool SaveFile::Commit(std::string_view content, std::string& error) {
    while (!content.empty()) {
        const ssize_t written = write(m_fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write may take only part of the content, so the loop continues with the rest; zero
        // bytes taken is reported as a full disk.
        if (written <= 0) {
            error = ReasonOf(written < 0 ? errno : ENOSPC);
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // A new file is readable by everyone (mkstemp makes it private); a replaced one keeps its permissions.
    struct stat status {};
    const mode_t mode = stat(m_path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0644;
    const bool synced = fchmod(m_fd, mode) == 0 && fsync(m_fd) == 0;
    // Kept because close may overwrite errno.
    const int syncError = errno;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed) {
        error = ReasonOf(synced ? errno : syncError);
        return false;
    }
    if (rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        error = ReasonOf(errno);
        return false;
    }
    // An empty name keeps the destructor from unlinking.
    m_temporary.clear();
    return true;
}

} // namespace replay
