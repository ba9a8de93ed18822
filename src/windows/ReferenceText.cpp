/*
 * Reads a file in two separate steps: ReadBytes fetches its raw bytes within a size limit, and
 * AsText turns bytes into the text form the analysis works on. Failure wraps a reason, such as the
 * one ReadBytes leaves in its error argument, into the full message.
 */
#include "windows/ReferenceText.h"

#include <QFile>
#include <QFileInfo>

#include "codepage/FileLimits.h"
#include "toolkit/FileText.h"
#include "toolkit/Windows1252.h"

namespace reference_text {

std::optional<std::string> ReadBytes(const QString& path, QString* error) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = file.errorString().isEmpty() ? QStringLiteral("Sie ist keine lesbare Datei.") : file.errorString();
        return std::nullopt;
    }
    // One byte beyond the limit tells a file that is too large from one that is just large enough.
    const QByteArray bytes = file.read(file_limits::kMaxFileSize + 1);
    if (bytes.size() > file_limits::kMaxFileSize) {
        *error = QStringLiteral("Sie ist gr\u00F6\u00DFer als %1 MB.").arg(file_limits::kMaxFileSize / (1024 * 1024));
        return std::nullopt;
    }
    // A read that breaks off can still return the bytes it got, so this test tells a shortened
    // text from a whole one.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::string AsText(std::string_view bytes) {
    return ToWindows1252(file_text::Decode(bytes), ' ');
}

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geladen werden:\n%2")
        .arg(QFileInfo(path).fileName(), reason);
}

} // namespace reference_text
