/*
 * Checks the target before touching the disk, so that common mistakes get a precise reason, then
 * writes through QSaveFile, which puts the new content in place only in commit(). The checks run
 * from the path itself to the folder to the permissions, and the first that fails decides the
 * message.
 */
#include "toolkit/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString SaveFile(const QString& path, const QByteArray& content) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    }
    if (!target.absoluteDir().exists()) {
        return QStringLiteral("Den Ordner \u201E%1\u201C gibt es nicht.").arg(target.absolutePath());
    }
    // By the file's own permission bits, so that a file marked read-only is kept even for a user (root) whom the
    // system would let write it.
    constexpr QFile::Permissions kWritable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Refused only when all three write bits are off: 0444 is kept, 0464 goes on to open().
    if (target.exists() && (target.permissions() & kWritable) == 0) {
        return QStringLiteral("Sie ist schreibgesch\u00FCtzt.");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QFileInfo(target.absolutePath()).isWritable()
                   ? QStringLiteral("Sie kann nicht angelegt werden.")
                   : QStringLiteral("In den Ordner darf nicht geschrieben werden (keine Berechtigung).");
    }
    // An error returns -1, which differs from the size just as a short write does.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten (ist der Datentr\u00E4ger voll?).");
    }
    if (!file.commit()) {
        return QStringLiteral("Die fertige Datei konnte nicht an ihren Platz gebracht werden.");
    }
    return {};
}
