#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "toolkit/TableText.h"

class CDialog;

// Saving a list of the program as a file that spreadsheets open: CSV (RFC 4180) or TSV, UTF-8.
namespace table_export {

// The file a save names and the format it is written in: a name ending in ".csv" is CSV, one ending in ".tsv",
// ".tab" or ".txt" TSV (letters in any case); any other name takes the format of the chosen filter (1 CSV, 2 TSV,
// anything else CSV), and a name without any ending gets that format's ending appended.
struct Target {
    QString path;
    table_text::Format format = table_text::Format::Csv;
};
Target ChooseTarget(const QString& path, int filterIndex);

// `header` and `rows` as the whole text of a file in `format`, UTF-8.
QByteArray FileContent(const QStringList& header, const std::vector<QStringList>& rows, table_text::Format format);

// Asks for a file in the save dialog (owned by `owner`, suggesting `suggestedName`) and writes `header` and `rows`
// there. When writing fails, an existing file stays as it was and a German message names the file and the reason.
// Nothing happens when the user cancels.
void SaveTable(CDialog& owner, const char* suggestedName, const QStringList& header,
               const std::vector<QStringList>& rows);

} // namespace table_export
