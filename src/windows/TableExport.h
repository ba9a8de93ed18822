#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "toolkit/TablePrint.h"
#include "toolkit/Workbook.h"

class CDialog;

// Saving a list of the program as a file that spreadsheets open: CSV (RFC 4180) or TSV in UTF-8, CSV with a UTF-8
// byte-order mark (which spreadsheets opened by a double-click need to read umlauts right), or an .xlsx workbook.
namespace table_export {

enum class FileType {
    Csv,                // RFC 4180, UTF-8
    Tsv,                // cells separated by TAB, UTF-8
    CsvForSpreadsheets, // the CSV after a UTF-8 byte-order mark
    Xlsx,               // a workbook: the heading row in bold, numbers as numbers, columns as wide as their text
};

// The file a save names and the type it is written in: a name ending in ".xlsx" is a workbook, one ending in ".tsv",
// ".tab" or ".txt" TSV, one ending in ".csv" CSV, with the byte-order mark when that filter (3) is chosen (letters in
// any case); any other name takes the type of the chosen filter (1 CSV, 2 TSV, 3 CSV with the mark, 4 workbook,
// anything else CSV), and a name without any ending gets that type's ending appended.
struct Target {
    QString path;
    FileType type = FileType::Csv;
};
Target ChooseTarget(const QString& path, int filterIndex);

// `table` as the whole content of a file of `type`; std::nullopt with the reason in German in `*error` when it does
// not fit into a workbook.
std::optional<QByteArray> FileContent(const workbook::Sheet& table, FileType type, QString* error);

// Asks for a file in the save dialog (owned by `owner`, suggesting `suggestedName`) and writes `table` there. When
// writing fails, an existing file stays as it was and a German message names the file and the reason. Nothing
// happens when the user cancels.
void SaveTable(CDialog& owner, const char* suggestedName, const workbook::Sheet& table);

// `table` as a printout: the title (`source`, the text's file name, or "Text" when it is empty), today's date, the
// figures `owner` shows, and the table, its number columns aligned right.
table_print::Document Printout(const CDialog& owner, const QString& source, const workbook::Sheet& table);

// Prints `document` through the print dialog, owned by `owner`; a German message says so when printing fails.
void PrintTable(CDialog& owner, const table_print::Document& document);

} // namespace table_export
