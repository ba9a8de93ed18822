#pragma once

#include <QString>
#include <QStringList>

// Tables as text for other programs: TAB-separated lines (what a spreadsheet takes from the clipboard) and CSV as
// RFC 4180 describes it.
namespace table_text {

enum class Format {
    Tsv, // cells separated by TAB, lines ending in LF
    Csv, // cells separated by ',', lines ending in CR LF
};

// One line of `cells` in `format`, with its line end. A cell holding the separator, a double quote, CR or LF is
// enclosed in double quotes, with each double quote in it doubled; every other cell stands as it is.
QString Line(const QStringList& cells, Format format);

} // namespace table_text
