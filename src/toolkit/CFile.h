#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

class QIODevice;

// A file read as raw bytes, closed when the object is destroyed.
class CFile {
public:
    enum OpenFlags : unsigned { modeRead = 0x0000 };

    // A closed file; Read returns 0 until Open succeeds.
    CFile();
    // Reads from `device` (a test seam: any QIODevice, e.g. one that fails after some bytes). A device that is not
    // open yet is opened for reading; if that fails, HasError is true. nullptr gives a closed file.
    explicit CFile(std::unique_ptr<QIODevice> device);
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the existing file `path` for reading (`flags`: modeRead), closing any file open before. Returns false
    // when it cannot be opened (missing, a folder, no permission, a name that several files on disk are shown as)
    // and then puts a German reason into `*error` if given; HasError is then true. Never waits: a named pipe opens
    // at once, and a file that is not a regular file (a pipe, a device) may make each Read wait a short time for
    // data at most. A name that Qt shows with U+FFFD for bytes the system's encoding lacks reaches the file on disk.
    [[nodiscard]] bool Open(const QString& path, unsigned flags, QString* error = nullptr);

    // Reads up to `count` bytes into `buffer`. Returns the number read: 0 at the end of the file, on a read error
    // or when a pipe or device delivers nothing within a short wait (HasError is then true) and on a closed file.
    std::size_t Read(void* buffer, std::size_t count);

    // Closes the file; safe to call on a closed file.
    void Close();

    bool IsOpen() const;
    // True after a failed Open or Read, until the next successful Open.
    bool HasError() const { return m_hasError; }
    // The reason of the last failure, empty when there was none.
    QString ErrorString() const { return m_errorString; }

private:
    // The bytes of `path` on disk, or std::nullopt with a German reason in `*problem` when the name cannot be
    // represented (several names on disk are shown as it).
    static std::optional<QByteArray> NativePath(const QString& path, QString* problem);
    // Waits a short time for data from a pipe or device; false with the error set when none came.
    bool WaitForData();
    void SetError(const QString& reason);

    std::unique_ptr<QIODevice> m_device;
    bool m_hasError = false;
    bool m_waitForData = false; // not a regular file: each Read waits for data a short time at most
    QString m_errorString;
};
