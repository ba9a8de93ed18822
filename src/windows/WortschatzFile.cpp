/*
 * Finds the shipped lexicon file and loads it in stages: read, inflate, parse. Each stage runs
 * only if the one before succeeded, and a failure ends in std::nullopt with its reason in
 * `*error`, which is left untouched on success. `error` must therefore point to a string.
 */
#include "windows/WortschatzFile.h"

#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "compression/Gunzip.h"
#include "toolkit/Windows1252.h"

namespace wortschatz_file {

QString ShippedPath(const QString& name) {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed = program.filePath(QStringLiteral("../share/tarnik/") + name);
    const QString buildTree = program.filePath(QStringLiteral("share/tarnik/") + name);
    // The build tree is chosen only when its file exists and the installed one does not. cleanPath
    // resolves the "..", so a program in /opt/x/bin yields /opt/x/share/tarnik/NAME.
    return QDir::cleanPath(QFileInfo::exists(installed) || !QFileInfo::exists(buildTree) ? installed : buildTree);
}

std::optional<FullFormLexicon> Load(const QString& path, QString* error) {
    constexpr auto kLimit = static_cast<qint64>(FullFormLexicon::kMaxFileBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // One byte more than the limit tells a file over it from one of its size, also where the size is unknown.
    const QByteArray bytes = file.read(kLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > kLimit) {
        *error = QStringLiteral("Sie ist gr\u00F6\u00DFer als %1 MiB.").arg(kLimit / (1024 * 1024));
        return std::nullopt;
    }
    // The limit is passed again for the inflated size, because a small compressed file can expand
    // far beyond it.
    const gunzip::Inflated inflated = gunzip::Inflate(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), FullFormLexicon::kMaxFileBytes);
    if (!inflated.bytes) {
        *error = FromWindows1252(inflated.error);
        return std::nullopt;
    }
    FullFormParse parsed = FullFormLexicon::Parse(*inflated.bytes);
    if (!parsed.lexicon) {
        *error = FromWindows1252(parsed.error);
    }
    // A failed parse leaves the lexicon empty, so this line returns std::nullopt then. The move is
    // written out because a member of a local variable would otherwise be copied.
    return std::move(parsed.lexicon);
}

} // namespace wortschatz_file
