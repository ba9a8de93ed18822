/*
 * Turns one table into the bytes of an .xlsx file with libxlsxwriter. XlsxBytes first asks
 * Obstacle whether the table fits, then builds the workbook in a temporary folder, writes the
 * heading and the rows through WriteRow, closes the book and reads the finished file back into
 * memory. The library puts the file on disk only when the book is closed, so reading must come
 * after Close. The folder vanishes with its contents when the function returns, so nothing but the
 * returned bytes remains.
 */
#include "toolkit/Workbook.h"

#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace workbook {

namespace {

constexpr qsizetype kMaxCellCharacters = 32767;
// With the heading this fills the 1,048,576 rows of a sheet exactly.
constexpr std::size_t kMaxRows = 1048575; // below the heading row
constexpr qsizetype kMaxSheetName = 31;
constexpr double kNarrowestColumn = 6;
constexpr double kWidestColumn = 80;

// A workbook being made; closing writes it. One that is never closed is freed unwritten.
class Book {
public:
    Book(const QByteArray& path, QByteArray& tempFolder) {
        lxw_workbook_options options{};
        options.tmpdir = tempFolder.data();
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~Book() {
        if (m_book != nullptr) {
            lxw_workbook_free(m_book);
        }
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    lxw_workbook* get() const { return m_book; }

    // workbook_close frees the workbook even when it reports an error, so the pointer is cleared
    // whatever the result; otherwise the destructor would free it a second time. Call it once at
    // most, and use no worksheet or format of the book afterwards.
    bool Close() {
        const lxw_error result = workbook_close(m_book);
        m_book = nullptr;
        return result == LXW_NO_ERROR;
    }

private:
    lxw_workbook* m_book = nullptr;
};

// The sheet name a spreadsheet takes: without the characters it forbids, at most 31 characters, never empty.
QByteArray SheetName(const QString& name) {
    QString shown = name.left(kMaxSheetName);
    // Each forbidden character is replaced by one other, so the name keeps its length and stays
    // within the limit: "a/b" becomes "a_b".
    for (QChar& c : shown) {
        if (QStringView(u"[]:*?/\\").contains(c)) {
            c = u'_';
        }
    }
    return (shown.trimmed().isEmpty() ? QStringLiteral("Tabelle1") : shown).toUtf8();
}

// The number a cell of a numeric column shows ("12", "0,52", "1.5"), or nullopt when it shows none.
std::optional<double> NumberIn(const QString& cell) {
    bool ok = false;
    const double value = QString(cell).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The width of each column in characters: its longest text, heading included, within sensible bounds.
std::vector<double> ColumnWidths(const Sheet& sheet) {
    std::vector<double> widths(static_cast<std::size_t>(sheet.header.size()), kNarrowestColumn);
    const auto widen = [&widths](const QStringList& cells) {
        for (qsizetype column = 0; column < cells.size() && column < qsizetype(widths.size()); ++column) {
            double& width = widths[static_cast<std::size_t>(column)];
            // The present width is the lower bound, so a column can only grow. A cell of 12
            // characters asks for 14, one of 100 gets 80, and an empty one leaves the width as it
            // was. Widths start at 6 and never pass 80, which keeps the bounds in the order
            // std::clamp requires. Cells beyond the heading's columns are ignored.
            width = std::clamp(static_cast<double>(cells[column].size()) + 2, width, kWidestColumn);
        }
    };
    widen(sheet.header);
    for (const QStringList& row : sheet.rows) {
        widen(row);
    }
    return widths;
}

// Why `sheet` does not fit into a spreadsheet, or an empty text when it does.
QString Obstacle(const Sheet& sheet) {
    if (sheet.rows.size() > kMaxRows) {
        return QStringLiteral("Die Tabelle hat mehr Zeilen, als ein Tabellenblatt fasst (1.048.576).");
    }
    const auto tooLong = [](const QStringList& cells) {
        return std::any_of(cells.begin(), cells.end(),
                           [](const QString& cell) { return cell.size() > kMaxCellCharacters; });
    };
    if (tooLong(sheet.header) || std::any_of(sheet.rows.begin(), sheet.rows.end(), tooLong)) {
        return QStringLiteral("Eine Zelle ist l\u00E4nger als die 32.767 Zeichen, die eine Zelle fasst.");
    }
    return {};
}

void WriteRow(lxw_worksheet* worksheet, lxw_row_t row, const QStringList& cells, const std::vector<bool>& numeric,
              lxw_format* format) {
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        // A format is passed for the heading row alone, so a heading such as "2027" stays text
        // even above a numeric column. Columns for which `numeric` has no entry are text as well.
        const bool number = format == nullptr && column < qsizetype(numeric.size()) && numeric[std::size_t(column)];
        if (const std::optional<double> value = number ? NumberIn(cells[column]) : std::nullopt) {
            worksheet_write_number(worksheet, row, col, *value, nullptr);
        } else {
            worksheet_write_string(worksheet, row, col, cells[column].toUtf8().constData(), format);
        }
    }
}

} // namespace

// `error` must not be null: it is written on every failure and left untouched on success.
std::optional<QByteArray> XlsxBytes(const Sheet& sheet, QString* error) {
    if (const QString obstacle = Obstacle(sheet); !obstacle.isEmpty()) {
        *error = obstacle;
        return std::nullopt;
    }
    const QString cannotWrite =
        QStringLiteral("Die Arbeitsmappe konnte nicht angelegt werden (ist der Datentr\u00E4ger "
                       "voll?).");
    QTemporaryDir folder;
    // Handed to the library as the place for its own temporary files, too. It is declared before
    // the book and so outlives it.
    QByteArray tempFolder = QFile::encodeName(folder.path());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("tabelle.xlsx"));
    Book book(QFile::encodeName(path), tempFolder);
    lxw_worksheet* worksheet = folder.isValid() && book.get() != nullptr
                                   ? workbook_add_worksheet(book.get(), SheetName(sheet.name).constData())
                                   : nullptr;
    // One test covers three failures: no temporary folder, no workbook, no worksheet. On this way
    // out the book's destructor frees what was made.
    if (worksheet == nullptr) {
        *error = cannotWrite;
        return std::nullopt;
    }
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    const std::vector<double> widths = ColumnWidths(sheet);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), widths[column], nullptr);
    }
    worksheet_freeze_panes(worksheet, 1, 0);
    WriteRow(worksheet, 0, sheet.header, sheet.numeric, bold);
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        // Row 0 is the heading, so rows[0] goes to sheet row 1.
        WriteRow(worksheet, lxw_row_t(row + 1), sheet.rows[row], sheet.numeric, nullptr);
    }
    QFile written(path);
    // The book is closed first, and the file is opened only if that succeeded. `written` is
    // declared last and therefore closed first on return, before the folder is removed.
    if (!book.Close() || !written.open(QIODevice::ReadOnly)) {
        *error = cannotWrite;
        return std::nullopt;
    }
    return written.readAll();
}

} // namespace workbook
