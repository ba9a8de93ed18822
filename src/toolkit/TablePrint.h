#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <Qt>

class QPrinter;
class QWidget;

// Printing a list of the program, on paper or into a PDF file: a title, the date and the figures above the table,
// the table on as many pages as it needs with its heading row on each, and the page numbers at the foot.
namespace table_print {

struct Document {
    QString title;                        // the first line, in large bold type; also the print job's name
    QString date;                         // the line below the title
    QStringList figures;                  // "Textlänge: 12", ...: as many to a line as fit
    QStringList header;                   // the heading row, in bold, repeated on every page
    std::vector<QStringList> rows;        // the table's rows
    std::vector<Qt::Alignment> alignment; // per column; left where none is given
    int boldColumn = -1;                  // the column printed in bold; -1 for none
    bool fixedPitch = false;              // the table in the fixed-width font, so that its columns line up
};

// The figures `window` shows, for Document::figures: every label that names a read-only one-line field, with the
// field's text ("Textlänge: 12"), in the order of the window's controls; hidden ones left out.
QStringList FiguresOf(const QWidget& window);

// Today's date as the printout gives it: "5. Januar 2027".
QString Today();

// Prints `document` on `printer`, which is set up (format, file, page range) as the caller wants. Where the table is
// wider than the page its columns are narrowed alike and a cell too long for its column is cut with "…" (at its
// start in a right-aligned column, so that the words next to the column's right edge stay). Returns the number of
// pages, 0 when printing could not start (a PDF file that cannot be written, a printer gone).
int Print(QPrinter& printer, const Document& document);

// Shows Qt's print dialog, owned by `owner`, which also offers printing to a PDF file, and prints `document` as the
// user chose. Returns false when printing failed after the user confirmed; true when it printed or was cancelled.
[[nodiscard]] bool PrintWithDialog(QWidget* owner, const Document& document);

} // namespace table_print
