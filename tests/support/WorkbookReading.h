#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading an .xlsx workbook back as a spreadsheet would show it, through `unzip` and the sheet's XML.
struct WorkbookShown {
    QString error;        // empty when the file could be read
    QStringList rows;     // the first sheet's rows, cells joined by '|': a number as "#12.5", a bold cell as "*text*"
    QList<double> widths; // the set width of each column, in characters; empty where none is set
};

// The first sheet of the workbook at `path`.
WorkbookShown ReadWorkbook(const QString& path);
