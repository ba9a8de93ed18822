/*
 * Prints a table with a title block over as many pages as it needs, and collects the texts that go
 * into that block. Print() first measures everything in LayOut(), then walks the pages and draws
 * each from the resulting Layout, so the drawing functions must use the same fonts and heights as
 * the measuring ones. The column headings are repeated on every printed page, while the title
 * block stands on the first page alone. PrintWithDialog() lets the user choose the printer and the
 * page range before it calls Print().
 */
#include "toolkit/TablePrint.h"

#include <algorithm>

#include <QApplication>
#include <QDate>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace table_print {

namespace {

struct Fonts {
    QFont title;
    QFont text;
    QFont table;
    QFont tableBold;
};

// Sizes are in points, so the text has the same size on paper at any printer resolution. The bold
// table font is copied last, so that it differs from the plain one in weight alone.
Fonts FontsFor(const Document& document) {
    Fonts fonts;
    fonts.text = QApplication::font();
    fonts.text.setPointSize(10);
    fonts.title = fonts.text;
    fonts.title.setPointSize(14);
    fonts.title.setBold(true);
    fonts.table = document.fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : fonts.text;
    fonts.table.setPointSize(document.fixedPitch ? 9 : 10);
    fonts.tableBold = fonts.table;
    fonts.tableBold.setBold(true);
    return fonts;
}

// Where everything goes, in the printer's pixels.
struct Layout {
    int width = 0;
    int height = 0;
    int gap = 0;         // between two columns
    int rowHeight = 0;   // of a table row, the heading row too
    int textHeight = 0;  // of a line of the title block's smaller lines
    int titleHeight = 0; // of the title line
    int footHeight = 0;  // of the page number, with room above it
    QStringList figureLines;
    std::vector<int> columns; // the width of each column
    int firstRows = 1;        // table rows on the first page, below the title block
    int laterRows = 1;        // table rows on every later page
    int pages = 1;
};

// The figures joined into lines that fit `width`, three spaces between two of them.
QStringList FigureLines(const QStringList& figures, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& figure : figures) {
        const QString joined = lines.isEmpty() ? QString() : lines.last() + QStringLiteral("   ") + figure;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width) {
            lines.last() = joined;
        } else {
            // The first figure, or one that no longer fits, starts a line; a figure wider than the
            // page is not broken.
            lines.append(figure);
        }
    }
    return lines;
}

// Each column as wide as its widest cell, all narrowed alike where together they are wider than the page.
std::vector<int> ColumnWidths(const Document& document, const QFontMetrics& plain, const QFontMetrics& bold, int width,
                              int gap) {
    // The header fixes the number of columns: surplus cells of a row are ignored, and a row may
    // have fewer.
    std::vector<int> columns(static_cast<std::size_t>(document.header.size()), 0);
    const auto widen = [&](const QStringList& cells, bool heading) {
        for (qsizetype column = 0; column < cells.size() && column < qsizetype(columns.size()); ++column) {
            const bool inBold = heading || column == document.boldColumn;
            // With a little room, since the drawn text may end a fraction of a pixel beyond its rounded advance.
            const int needed = (inBold ? bold : plain).horizontalAdvance(cells[column]) + plain.averageCharWidth() / 2;
            columns[std::size_t(column)] = std::max(columns[std::size_t(column)], needed);
        }
    };
    widen(document.header, true);
    for (const QStringList& row : document.rows) {
        widen(row, false);
    }
    long long total = 0;
    for (const int column : columns) {
        total += column;
    }
    // The gaps keep their width and only the columns shrink. With a width of 9200, a gap of 200
    // and two columns of 6000, room is 9000 and total 12000, so each column becomes 6000 * 9000 /
    // 12000 = 4500. Rounding down keeps the sum within the room, and long long keeps the product
    // from overflowing.
    const long long room = std::max<long long>(1, width - gap * static_cast<long long>(columns.size() - 1));
    if (!columns.empty() && total > room) {
        for (int& column : columns) {
            column = static_cast<int>(column * room / total);
        }
    }
    return columns;
}

// All metrics are taken for the printer, not the screen, so that they are in the pixels DrawRow()
// and the others draw in.
Layout LayOut(QPrinter& printer, const Document& document, const Fonts& fonts) {
    Layout layout;
    layout.width = printer.width();
    layout.height = printer.height();
    const QFontMetrics text(fonts.text, &printer);
    const QFontMetrics table(fonts.table, &printer);
    layout.gap = table.horizontalAdvance(QStringLiteral("MM"));
    layout.rowHeight = table.lineSpacing() * 5 / 4;
    layout.textHeight = text.lineSpacing();
    layout.titleHeight = QFontMetrics(fonts.title, &printer).lineSpacing() * 3 / 2;
    layout.footHeight = text.lineSpacing() * 2;
    layout.figureLines = FigureLines(document.figures, text, layout.width);
    layout.columns = ColumnWidths(document, table, QFontMetrics(fonts.tableBold, &printer), layout.width, layout.gap);
    // The 2 stands for the date line and the blank line below the figures; it must match the
    // height DrawHead() returns.
    const int head = layout.titleHeight + layout.textHeight * int(layout.figureLines.size() + 2);
    const int tableRoom = layout.height - layout.footHeight - layout.rowHeight; // below the heading row
    // At least one row per page, even where the title block leaves no room, so that each page
    // takes the table forward.
    layout.firstRows = std::max(1, (tableRoom - head) / std::max(1, layout.rowHeight));
    layout.laterRows = std::max(1, tableRoom / std::max(1, layout.rowHeight));
    const auto rows = static_cast<int>(document.rows.size());
    // Rows left after the first page, divided by laterRows and rounded up. With 100 rows,
    // firstRows 30 and laterRows 40, (100 - 30 + 39) / 40 is 2, so there are 3 pages. A table
    // without rows still gets one page.
    layout.pages = 1 + std::max(0, (rows - layout.firstRows + layout.laterRows - 1) / layout.laterRows);
    return layout;
}

// Draws the title, the date and the figures; returns the height they took.
int DrawHead(QPainter& painter, const Document& document, const Layout& layout, const Fonts& fonts) {
    painter.setFont(fonts.title);
    painter.drawText(QRect(0, 0, layout.width, layout.titleHeight), Qt::AlignLeft | Qt::AlignTop, document.title);
    painter.setFont(fonts.text);
    int y = layout.titleHeight;
    for (const QString& line : QStringList(document.date) + layout.figureLines) {
        painter.drawText(QRect(0, y, layout.width, layout.textHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += layout.textHeight;
    }
    return y + layout.textHeight;
}

void DrawRow(QPainter& painter, const Document& document, const Layout& layout, const Fonts& fonts,
             const QStringList& cells, int y, bool heading) {
    int x = 0;
    for (qsizetype column = 0; column < cells.size() && column < qsizetype(layout.columns.size()); ++column) {
        const int width = layout.columns[std::size_t(column)];
        // A column without an alignment of its own is set left; the mask drops vertical flags, as
        // the row is centred vertically below.
        const Qt::Alignment alignment = column < qsizetype(document.alignment.size())
                                            ? document.alignment[std::size_t(column)] & Qt::AlignHorizontal_Mask
                                            : Qt::AlignLeft;
        // The same choice of bold as in ColumnWidths(), or the text would not fit the width
        // measured for it.
        const QFont& font = heading || column == document.boldColumn ? fonts.tableBold : fonts.table;
        painter.setFont(font);
        // Shortens text in columns that were narrowed to the page; right-aligned text loses its
        // beginning and keeps its end.
        const QString shown =
            QFontMetrics(font, painter.device())
                .elidedText(cells[column], alignment & Qt::AlignRight ? Qt::ElideLeft : Qt::ElideRight, width);
        painter.drawText(QRect(x, y, width, layout.rowHeight), int(alignment | Qt::AlignVCenter), shown);
        x += width + layout.gap;
    }
    if (heading) {
        painter.drawLine(0, y + layout.rowHeight - 1, layout.width, y + layout.rowHeight - 1);
    }
}

// Uses the lower of the two text lines reserved by footHeight; the upper one stays blank. The
// total counts the whole document, even when only a range is printed.
void DrawFoot(QPainter& painter, const Layout& layout, const Fonts& fonts, int page) {
    painter.setFont(fonts.text);
    painter.drawText(QRect(0, layout.height - layout.textHeight, layout.width, layout.textHeight), Qt::AlignHCenter,
                     QStringLiteral("Seite %1 von %2").arg(page).arg(layout.pages));
}

} // namespace

// Takes the labels directly in the window whose buddy is a read-only line edit, so input fields
// are left out. A label "&Summe:" with the field text "12" gives "Summe: 12".
QStringList FiguresOf(const QWidget& window) {
    QStringList figures;
    for (const QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const auto* field = qobject_cast<const QLineEdit*>(label->buddy());
        // isHidden() asks about the widget itself, so a window that is not on the screen still
        // yields its figures.
        if (field != nullptr && field->isReadOnly() && !label->isHidden() && !field->isHidden()) {
            figures.append(QString(label->text()).remove(u'&') + u' ' + field->text());
        }
    }
    return figures;
}

// The locale is fixed, so the month's name is German whatever the system's language.
QString Today() {
    return QLocale(QLocale::German, QLocale::Germany).toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
}

// Returns the number of pages printed, or 0 when the painter cannot begin or end, or when the
// range holds no page.
int Print(QPrinter& printer, const Document& document) {
    printer.setDocName(document.title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return 0;
    }
    const Fonts fonts = FontsFor(document);
    const Layout layout = LayOut(printer, document, fonts);
    // A range the user chose in the print dialog; 0 to 0 is every page.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), layout.pages) : layout.pages;
    std::size_t row = 0;
    int printed = 0;
    for (int page = 1; page <= layout.pages; ++page) {
        const std::size_t count = std::size_t(page == 1 ? layout.firstRows : layout.laterRows);
        const std::size_t end = std::min(document.rows.size(), row + count);
        if (page >= from && page <= to) {
            // begin() has already opened the first sheet, so a new page is started only between
            // printed pages.
            if (printed++ > 0) {
                printer.newPage();
            }
            int y = page == 1 ? DrawHead(painter, document, layout, fonts) : 0;
            DrawRow(painter, document, layout, fonts, document.header, y, true);
            for (std::size_t i = row; i < end; ++i) {
                y += layout.rowHeight;
                DrawRow(painter, document, layout, fonts, document.rows[i], y, false);
            }
            DrawFoot(painter, layout, fonts, page);
        }
        // Moves on for skipped pages too, so that a page holds the same rows whether or not the
        // ones before it are printed.
        row = end;
    }
    return painter.end() ? printed : 0;
}

// False means that printing failed; a cancelled dialog counts as success.
bool PrintWithDialog(QWidget* owner, const Document& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("CPrintDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Print() knows only a range of pages, so the choices of a selection and of the current page
    // are not offered.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
        return true;
    }
    return Print(printer, document) > 0;
}

} // namespace table_print
