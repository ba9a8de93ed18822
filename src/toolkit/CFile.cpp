#include "toolkit/CFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QIODevice>

CFile::CFile() = default;

namespace {

// How long a file that is not a regular file (a named pipe, a device) may keep the reader waiting for its next
// bytes before the read is given up; a pipe that no program writes to never delivers any.
constexpr int kWaitForDataMs = 1000;

const QString kMissing = QStringLiteral("Die Datei gibt es nicht.");
const QString kCannotOpen = QStringLiteral("Sie kann nicht ge\u00F6ffnet werden.");

// Why opening failed with `error` (an errno value), in German; Qt's own reasons follow the system's language.
QString OpenFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kMissing;
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Sie darf nicht gelesen werden (keine Berechtigung).");
    default:
        return kCannotOpen;
    }
}

QString ReadFailure() {
    return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten; die Datei wurde nicht vollst\u00E4ndig gelesen.");
}

QString NoData() {
    return QStringLiteral("Sie ist keine gew\u00F6hnliche Datei und liefert keine Daten (etwa eine benannte Pipe, in "
                          "die kein Programm schreibt).");
}

bool Exists(const QByteArray& nativePath) {
    struct stat status {};
    return ::lstat(nativePath.constData(), &status) == 0;
}

// The names in the folder `nativeFolder` that Qt shows as `name`.
QList<QByteArray> EntriesShownAs(const QByteArray& nativeFolder, const QString& name) {
    QList<QByteArray> found;
    DIR* folder = ::opendir(nativeFolder.isEmpty() ? "." : nativeFolder.constData());
    if (folder == nullptr) {
        return found;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found.append(QByteArray(entry->d_name));
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

std::optional<QByteArray> CFile::NativePath(const QString& path, QString* problem) {
    QByteArray native = QFile::encodeName(path);
    if (!path.contains(QChar::ReplacementCharacter) || Exists(native)) {
        return native;
    }
    // A name with bytes that are not valid in the system's encoding reaches Qt with U+FFFD in their place, and that
    // name does not exist on disk. Find the name on disk that Qt shows so, folder by folder.
    const QStringList parts = path.split(u'/');
    QByteArray resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            resolved.append('/');
        }
        QByteArray part = QFile::encodeName(parts[i]);
        if (parts[i].contains(QChar::ReplacementCharacter) && !Exists(resolved + part)) {
            const QList<QByteArray> candidates = EntriesShownAs(resolved, parts[i]);
            if (candidates.size() > 1) {
                *problem = QStringLiteral("Ihr Name l\u00E4sst sich nicht darstellen: %1 Dateien tragen hier "
                                          "denselben Namen, wenn er angezeigt wird.")
                               .arg(candidates.size());
                return std::nullopt;
            }
            if (candidates.size() == 1) {
                part = candidates.front();
            }
        }
        resolved.append(part);
    }
    return resolved;
}

CFile::CFile(std::unique_ptr<QIODevice> device) : m_device(std::move(device)) {
    if (m_device && !m_device->isOpen() && !m_device->open(QIODevice::ReadOnly)) {
        SetError(QStringLiteral("Sie kann nicht ge\u00F6ffnet werden."));
    }
}

CFile::~CFile() {
    Close();
}

bool CFile::Open(const QString& path, unsigned /*flags*/, QString* error) {
    Close();
    m_hasError = false;
    m_errorString.clear();
    m_waitForData = false;
    QString problem;
    if (const std::optional<QByteArray> native = NativePath(path, &problem)) {
        // Without O_NONBLOCK, opening a named pipe waits until some program opens it for writing.
        const int fd = ::open(native->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (fd < 0) {
            problem = OpenFailure(errno);
        } else if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
            problem = OpenFailure(S_ISDIR(status.st_mode) ? EISDIR : errno);
            ::close(fd);
        } else {
            m_waitForData = !S_ISREG(status.st_mode);
            if (!m_waitForData) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            }
            auto file = std::make_unique<QFile>();
            if (file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
                m_device = std::move(file);
                return true;
            }
            ::close(fd);
            problem = kCannotOpen;
        }
    }
    SetError(problem);
    if (error != nullptr) {
        *error = m_errorString;
    }
    return false;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (!IsOpen() || count == 0) {
        return 0;
    }
    if (m_waitForData && !WaitForData()) {
        return 0;
    }
    const auto wanted = static_cast<qint64>(std::min<std::size_t>(count, std::numeric_limits<qint64>::max()));
    const qint64 got = m_device->read(static_cast<char*>(buffer), wanted);
    if (got < 0) {
        SetError(ReadFailure());
        return 0;
    }
    return static_cast<std::size_t>(got);
}

void CFile::Close() {
    if (m_device) {
        m_device->close();
        m_device.reset();
    }
}

bool CFile::IsOpen() const {
    return m_device != nullptr && m_device->isOpen();
}

bool CFile::WaitForData() {
    const auto* file = qobject_cast<const QFile*>(m_device.get());
    pollfd request{file != nullptr ? file->handle() : -1, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&request, 1, kWaitForDataMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
        SetError(NoData());
        return false;
    }
    return true; // readable, at its end (the writer closed) or failed: the read says which
}

void CFile::SetError(const QString& reason) {
    m_hasError = true;
    m_errorString = reason;
}
