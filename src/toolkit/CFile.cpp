#include "toolkit/CFile.h"

#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

CFile::CFile() = default;

namespace {

// Why `path` cannot be opened for reading, in German; Qt's own reasons follow the system's language.
QString OpenFailure(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("Die Datei gibt es nicht.");
    }
    if (info.isDir()) {
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    }
    if (!info.isReadable()) {
        return QStringLiteral("Sie darf nicht gelesen werden (keine Berechtigung).");
    }
    return QStringLiteral("Sie kann nicht ge\u00F6ffnet werden.");
}

QString ReadFailure() {
    return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten; die Datei wurde nicht vollst\u00E4ndig gelesen.");
}

} // namespace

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
    auto file = std::make_unique<QFile>(path);
    if (QFileInfo(path).isDir() || !file->open(QIODevice::ReadOnly)) {
        SetError(OpenFailure(path));
    } else {
        m_device = std::move(file);
        return true;
    }
    if (error != nullptr) {
        *error = m_errorString;
    }
    return false;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (!IsOpen() || count == 0) {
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

void CFile::SetError(const QString& reason) {
    m_hasError = true;
    m_errorString = reason;
}
