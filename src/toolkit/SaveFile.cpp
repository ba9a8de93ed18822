#include "toolkit/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The file a save to `path` writes: `path` itself, or, for a symbolic link, the file at the end of its chain of
// links, which need not exist yet. An empty string for a chain that never ends.
QString FinalTarget(const QString& path) {
    constexpr int kMostLinks = 40; // as many as the system follows when it opens a path
    QString target = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links < kMostLinks; ++links) {
        const QFileInfo info(target);
        if (!info.isSymLink()) {
            return target;
        }
        target = QDir::cleanPath(QDir(info.absolutePath()).absoluteFilePath(info.symLinkTarget()));
    }
    return {};
}

// Why nothing can be saved at `target` before anything is written, or an empty string when it can be tried.
QString Obstacle(const QFileInfo& target) {
    if (target.isDir()) {
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    }
    if (!target.absoluteDir().exists()) {
        return QStringLiteral("Den Ordner \u201E%1\u201C gibt es nicht.").arg(target.absolutePath());
    }
    if (target.exists() && !target.isFile()) {
        return QStringLiteral("Sie ist keine gew\u00F6hnliche Datei (ein Ger\u00E4t, eine benannte Pipe oder "
                              "dergleichen) und wird nicht ersetzt.");
    }
    // By the file's own permission bits, so that a file marked read-only is kept even for a user (root) whom the
    // system would let write it.
    constexpr QFile::Permissions kWritable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (target.exists() && (target.permissions() & kWritable) == 0) {
        return QStringLiteral("Sie ist schreibgesch\u00FCtzt.");
    }
    return {};
}

QString WriteFailure() {
    return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten (ist der Datentr\u00E4ger voll?).");
}

} // namespace

QString SaveFile(const QString& path, const QByteArray& content) {
    const QString finalPath = FinalTarget(path);
    if (finalPath.isEmpty()) {
        return QStringLiteral("Sie ist eine Verkn\u00FCpfung, deren Kette nicht endet.");
    }
    const QFileInfo target(finalPath);
    if (const QString obstacle = Obstacle(target); !obstacle.isEmpty()) {
        return obstacle;
    }
    QSaveFile file(finalPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return QFileInfo(target.absolutePath()).isWritable()
                   ? QStringLiteral("Sie kann nicht angelegt werden.")
                   : QStringLiteral("In den Ordner darf nicht geschrieben werden (keine Berechtigung).");
    }
    // The content is flushed and checked here: commit() flushes too, but renames a file that was written only in
    // part (a disk that fills during the write) as if it were whole.
    if (file.write(content) != content.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return WriteFailure();
    }
    if (!file.commit()) {
        return file.error() == QFileDevice::RenameError
                   ? QStringLiteral("Die fertige Datei konnte nicht an ihren Platz gebracht werden.")
                   : WriteFailure();
    }
    return {};
}
