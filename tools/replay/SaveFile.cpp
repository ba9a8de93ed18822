#include "replay/SaveFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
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
    case ELOOP:
        return "its symbolic links never end";
    default:
        return std::strerror(error);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a save to `path` writes: `path`, or the end of its chain of symbolic links (which need not exist);
// std::nullopt with errno set when a link cannot be read or the chain does not end.
std::optional<std::string> FinalTarget(std::string path) {
    constexpr int kMostLinks = 40; // as many as the system follows when it opens a path
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return std::nullopt;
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
    std::optional<std::string> target = FinalTarget(std::move(path));
    if (!target) {
        error = ReasonOf(errno);
        return false;
    }
    struct stat status {};
    if (stat(target->c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            error = "it is a folder";
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            error = "it is not a regular file (a device, a named pipe or a socket) and is not replaced";
            return false;
        }
        if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            error = "it is read-only";
            return false;
        }
    }
    m_path = std::move(*target);
    m_fd = open(FolderOf(m_path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: the temporary file is named from the start.
        std::string pattern = m_path + ".XXXXXX";
        m_fd = mkstemp(pattern.data());
        if (m_fd >= 0) {
            m_temporary = std::move(pattern);
        }
    }
    if (m_fd < 0) {
        error = ReasonOf(errno);
        return false;
    }
    return true;
}

bool SaveFile::NameTemporary() {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::array<char, 16> suffix{};
        std::snprintf(suffix.data(), suffix.size(), ".%06X", (seed + attempt * 40503u) & 0xFFFFFFu);
        std::string name = m_path + suffix.data();
        // Through /proc, which needs no privilege; without /proc, by the descriptor itself.
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            m_temporary = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool SaveFile::Commit(std::string_view content, std::string& error) {
    while (!content.empty()) {
        const ssize_t written = write(m_fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = ReasonOf(written < 0 ? errno : ENOSPC);
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // A new file is readable by everyone (the temporary file is private); a replaced one keeps its permissions.
    struct stat status {};
    const mode_t mode = stat(m_path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0644;
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0 || (m_temporary.empty() && !NameTemporary())) {
        error = ReasonOf(errno);
        return false;
    }
    const bool closed = close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!closed) {
        error = ReasonOf(closeError);
        return false;
    }
    if (rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        error = ReasonOf(errno);
        return false;
    }
    m_temporary.clear();
    return true;
}

} // namespace replay
