/*
 * Turns a table into the bytes of a file or into a print document and reports failures to the
 * user. Saving runs in one line: the name and filter from the dialog go through ChooseTarget,
 * FileContent renders the whole table in memory, and only then does SaveFile touch the disk.
 * Printing has two steps, Printout to gather the document and PrintTable to send it, so a caller
 * can use the document without a printer. The functions share no state.
 */
#include "windows/TableExport.h"

#include <QFileInfo>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CDialog.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/Constants.h"
#include "toolkit/SaveFile.h"
#include "toolkit/TableText.h"

namespace table_export {

namespace {

// The filters of the save dialog, in the order of FileType; all files last.
constexpr char kFilter[] = "CSV-Dateien (*.csv)|*.csv|TSV-Dateien (*.tsv)|*.tsv|"
                           "CSV f\xFCr Excel/LibreOffice (*.csv)|*.csv|Excel-Arbeitsmappe (*.xlsx)|*.xlsx|"
                           "Alle Dateien (*)|*||";

// Both CSV types end in ".csv", so the ending alone cannot tell them apart; ChooseTarget needs the
// filter for that.
QString Ending(FileType type) {
    switch (type) {
    case FileType::Tsv:
        return QStringLiteral(".tsv");
    case FileType::Xlsx:
        return QStringLiteral(".xlsx");
    case FileType::Csv:
    case FileType::CsvForSpreadsheets:
        break;
    }
    return QStringLiteral(".csv");
}

// Nothing is put between the lines here, so table_text::Line has to supply the line end itself. A
// table without rows gives the heading line alone.
QByteArray DelimitedText(const workbook::Sheet& table, table_text::Format format) {
    QString text = table_text::Line(table.header, format);
    for (const QStringList& row : table.rows) {
        text += table_text::Line(row, format);
    }
    return text.toUtf8();
}

} // namespace

Target ChooseTarget(const QString& path, int filterIndex) {
    // Only what follows the last dot counts: "Liste.alt.CSV" gives "csv", and "Kapitel 1.5" gives
    // "5", which counts as an ending, so nothing is appended to that name.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx") {
        return {path, FileType::Xlsx};
    }
    if (suffix == u"tsv" || suffix == u"tab" || suffix == u"txt") {
        return {path, FileType::Tsv};
    }
    if (suffix == u"csv") {
        return {path, filterIndex == 3 ? FileType::CsvForSpreadsheets : FileType::Csv};
    }
    // Filters count from 1 and FileType from 0: filter 4 becomes 3, Xlsx. The enumerators and the
    // entries of kFilter must therefore keep the same order. Filter 5, all files, falls outside
    // the range and gives Csv.
    const FileType type = filterIndex >= 1 && filterIndex <= 4 ? static_cast<FileType>(filterIndex - 1) : FileType::Csv;
    // With filter 2, "liste" becomes "liste.tsv", while "liste.dat" keeps its name and is still
    // written as TSV.
    return {suffix.isEmpty() ? path + Ending(type) : path, type};
}

std::optional<QByteArray> FileContent(const workbook::Sheet& table, FileType type, QString* error) {
    switch (type) {
    case FileType::Tsv:
        return DelimitedText(table, table_text::Format::Tsv);
    case FileType::CsvForSpreadsheets:
        return "\xEF\xBB\xBF" + DelimitedText(table, table_text::Format::Csv);
    case FileType::Xlsx:
        // The one branch that can come back without content; the text formats leave `*error`
        // alone.
        return workbook::XlsxBytes(table, error);
    case FileType::Csv:
        break;
    }
    return DelimitedText(table, table_text::Format::Csv);
}

void SaveTable(CDialog& owner, const char* suggestedName, const workbook::Sheet& table) {
    CFileDialog dialog(false, nullptr, suggestedName, OFN_OVERWRITEPROMPT, kFilter, &owner);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const Target target = ChooseTarget(dialog.GetPathName(), dialog.GetFilterIndex());
    // The dialog asked about replacing the name as typed; an ending added here names another file, which may exist.
    if (target.path != dialog.GetPathName() && QFileInfo::exists(target.path) &&
        AfxMessageBox(QStringLiteral("Die Datei \u201E%1\u201C gibt es schon. Soll sie ersetzt werden?")
                          .arg(QFileInfo(target.path).fileName()),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    // Carries the failure of either step: FileContent fills it when it returns nothing, SaveFile
    // returns its own, and empty means success. A table that cannot be rendered never reaches
    // SaveFile.
    QString reason;
    if (const std::optional<QByteArray> content = FileContent(table, target.type, &reason)) {
        reason = SaveFile(target.path, *content);
    }
    if (!reason.isEmpty()) {
        AfxMessageBox(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden:\n%2")
                          .arg(QFileInfo(target.path).fileName(), reason));
    }
}

table_print::Document Printout(const CDialog& owner, const QString& source, const workbook::Sheet& table) {
    table_print::Document document;
    document.title = source.isEmpty() ? QStringLiteral("Text") : source;
    document.date = table_print::Today();
    document.figures = owner.Widget() != nullptr ? table_print::FiguresOf(*owner.Widget()) : QStringList();
    document.header = table.header;
    document.rows = table.rows;
    // One alignment for each entry of `numeric`, matched to the columns by position.
    for (const bool number : table.numeric) {
        document.alignment.push_back(number ? Qt::AlignRight : Qt::AlignLeft);
    }
    return document;
}

void PrintTable(CDialog& owner, const table_print::Document& document) {
    if (!table_print::PrintWithDialog(owner.Widget(), document)) {
        AfxMessageBox(QStringLiteral("Das Drucken ist fehlgeschlagen: Der Drucker oder die Datei lie\u00DF sich "
                                     "nicht \u00F6ffnen."));
    }
}

} // namespace table_export
