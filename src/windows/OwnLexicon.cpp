/*
 * Loads the user's lexicon from disk and writes it back. Open sorts failures into two kinds:
 * content that is too large or does not parse goes to KeptAside, which tries to rename the file,
 * while a file that cannot be opened or read goes to Untouchable, which leaves it alone. Both
 * report through Opened::problem, and writable turns false when the old file is still in place.
 * Store does not see that flag, so its caller has to heed it.
 */
#include "windows/OwnLexicon.h"

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "toolkit/SaveFile.h"
#include "toolkit/Windows1252.h"

namespace own_lexicon {
namespace {

// The first free name "NAME.beschädigt", "NAME.beschädigt-2", ... beside `path`.
QString AsideName(const QString& path) {
    const QString base = path + QStringLiteral(".besch\u00E4digt");
    QString name = base;
    // With the plain name and "-2" both taken, the loop ends at "-3".
    for (int number = 2; QFileInfo::exists(name); ++number) {
        name = base + QStringLiteral("-%1").arg(number);
    }
    return name;
}

// Keeps the damaged file at `path` aside and says so, with `reason` (why it was refused).
Opened KeptAside(const QString& path, const QString& reason) {
    Opened opened;
    const QString aside = AsideName(path);
    const QString name = QFileInfo(path).fileName();
    // QFile::rename does not replace an existing file, so a name taken since AsideName looked
    // leads to the other branch. After a successful rename the path is free, and writable stays
    // true.
    if (QFile::rename(path, aside)) {
        // All texts go into one arg call, so a "%2" inside a file name is not taken for a place
        // marker.
        opened.problem = QStringLiteral("Das eigene Lexikon \u201E%1\u201C lie\u00DF sich nicht lesen:\n%2\n\n"
                                        "Es wurde unver\u00E4ndert als \u201E%3\u201C beiseitegelegt. Das Programm "
                                        "beginnt mit einem leeren eigenen Lexikon.")
                             .arg(name, reason, QFileInfo(aside).fileName());
    } else {
        opened.writable = false;
        opened.problem = QStringLiteral("Das eigene Lexikon \u201E%1\u201C lie\u00DF sich nicht lesen:\n%2\n\n"
                                        "Es lie\u00DF sich auch nicht beiseitelegen und bleibt, wie es ist; in "
                                        "dieser Sitzung wird nichts gespeichert.")
                             .arg(name, reason);
    }
    return opened;
}

// A file the program must leave as it is, since it could not `action` it (the verb the message shows) for `reason`:
// nothing is saved over it in this session.
Opened Untouchable(const QString& name, const QString& action, const QString& reason) {
    Opened opened;
    opened.writable = false;
    opened.problem = QStringLiteral("Das eigene Lexikon \u201E%1\u201C lie\u00DF sich nicht %2 (%3). Es bleibt, wie "
                                    "es ist; in dieser Sitzung wird nichts gespeichert.")
                         .arg(name, action, reason);
    return opened;
}

} // namespace

QString DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("eigenes-lexikon.tsv"));
}

Opened Open(const QString& path) {
    const QFileInfo info(path);
    // No message here, and writable stays true so that Store can create the file.
    if (!info.exists()) {
        return {};
    }
    // Refused by size alone, before anything is read; the shift by 20 bits gives the limit in MB.
    if (info.isFile() && info.size() > static_cast<qint64>(Lexicon::kMaxFileBytes)) {
        return KeptAside(path, QStringLiteral("Es ist gr\u00F6\u00DFer als %1 MB.").arg(Lexicon::kMaxFileBytes >> 20));
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return Untouchable(info.fileName(), QStringLiteral("\u00F6ffnen"),
                           info.isFile() ? file.errorString() : QStringLiteral("keine Datei"));
    }
    // Bounds the read even if the file has grown since its size was taken. The extra byte keeps
    // such a text longer than the limit instead of cutting it to a length that looks whole.
    const QByteArray bytes = file.read(static_cast<qint64>(Lexicon::kMaxFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        // A read that failed part way leaves a shortened text that may still parse; saving it would lose the rest.
        return Untouchable(info.fileName(), QStringLiteral("lesen"), file.errorString());
    }
    LexiconParse parsed = Lexicon::Parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!parsed.lexicon) {
        return KeptAside(path, FromWindows1252(parsed.error));
    }
    Opened opened;
    opened.lexicon = std::move(*parsed.lexicon);
    return opened;
}

QString Store(const Lexicon& lexicon, const QString& path) {
    const std::optional<std::string> content = lexicon.ToLoadableFile();
    // Comes before the folder is made, so a lexicon that is too large leaves the disk untouched.
    if (!content) {
        return TooLarge();
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("Der Ordner \u201E%1\u201C lie\u00DF sich nicht anlegen.")
            .arg(QFileInfo(path).absolutePath());
    }
    return SaveFile(path, QByteArray::fromStdString(*content));
}

QString TooLarge() {
    return QStringLiteral(
               "Die Datei w\u00E4re gr\u00F6\u00DFer als %1 MB, die Grenze, bis zu der Lexika geladen werden.")
        .arg(Lexicon::kMaxFileBytes / (1024 * 1024));
}

} // namespace own_lexicon
