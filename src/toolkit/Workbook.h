#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Tables as spreadsheet workbooks (.xlsx, Office Open XML) for the programs teachers open files with.
namespace workbook {

// One table on one sheet: the heading row, the rows below it, and which columns hold numbers.
struct Sheet {
    QString name;       // the sheet's tab; cut to the 31 characters a sheet name may have
    QStringList header; // shown in bold, and kept in view while the rows scroll
    std::vector<QStringList> rows;
    std::vector<bool> numeric; // per column: its cells are numbers ("12", "0,52"); a cell that is none stays text
};

// The whole content of an .xlsx file holding `sheet`, its column widths fitting their longest text. std::nullopt
// when the table does not fit into a sheet (more than 1,048,575 rows, a cell over 32,767 characters) or a
// temporary file cannot be written; `*error` then says why in German.
std::optional<QByteArray> XlsxBytes(const Sheet& sheet, QString* error);

} // namespace workbook
