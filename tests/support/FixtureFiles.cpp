/*
 * Writes input files for tests and reads files back for comparison.
 */
#include "FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

QString writeFixture(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write fixture %1").arg(path)), __FILE__, __LINE__);
        return {};
    }
    return path;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // The marker text makes a comparison fail visibly; an empty array would pass for an empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
