/*
 * Builds a line by quoting each cell on its own and then joining, so a separator inside a cell
 * can't split it. A comma forces quotes only in CSV, a TAB only in TSV.
 */
#include "toolkit/TableText.h"

namespace table_text {

namespace {

QString Quoted(const QString& cell, QChar separator) {
    const bool needsQuotes =
        cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!needsQuotes) {
        return cell;
    }
    QString quoted = cell;
    // Doubled before the outer quotes are added: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString Line(const QStringList& cells, Format format) {
    const QChar separator = format == Format::Csv ? QChar(u',') : QChar(u'\t');
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        line += Quoted(cells[i], separator);
    }
    line += format == Format::Csv ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return line;
}

} // namespace table_text
