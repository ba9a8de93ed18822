#pragma once

#include <QString>

#include "core/Lexicon.h"

// The user's own lexicon on disk: one file in the user's data folder that holds every decision remembered, read
// at the start and written whole after every run that remembered, on every import and on quit.
namespace own_lexicon {

// "eigenes-lexikon.tsv" in the user's data folder (QStandardPaths::AppDataLocation).
QString DefaultPath();

// What reading the own lexicon gave.
struct Opened {
    Lexicon lexicon;      // empty when there was no file or it could not be used
    QString problem;      // a German message for the user; empty when all went well
    bool writable = true; // false when the file must not be written: it could not be read nor kept aside
};

// Reads the own lexicon at `path`. No file is an empty lexicon. A file that does not fit the format (or is too
// large) is renamed aside (to "NAME.beschädigt", or "NAME.beschädigt-2", ...) and reported, never overwritten; the
// lexicon is then empty.
Opened Open(const QString& path);

// Writes `lexicon` to `path`, its folder made when missing, whole or not at all (see SaveFile). Returns an empty
// string, or the German reason it was not written.
QString Store(const Lexicon& lexicon, const QString& path);

// The reason a lexicon is not written when its file would be larger than the program loads.
QString TooLarge();

} // namespace own_lexicon
