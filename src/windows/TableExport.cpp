/*
 * Turns a table of strings into a CSV or TSV file chosen by the user. SaveTable drives the whole
 * path: the dialog yields a name and a filter index, ChooseTarget settles the final path and
 * format from them, FileContent builds the bytes, and SaveFile writes them. Cancelling, or
 * declining to replace a file, ends the save before anything is written.
 */
#include "windows/TableExport.h"

#include <QFileInfo>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/Constants.h"
#include "toolkit/SaveFile.h"

namespace table_export {

namespace {

// The order matters: ChooseTarget takes the second entry for TSV by its index, so moving the
// entries changes the format written.
constexpr char kFilter[] = "CSV-Dateien (*.csv)|*.csv|TSV-Dateien (*.tsv)|*.tsv|Alle Dateien (*)|*||";

} // namespace

Target ChooseTarget(const QString& path, int filterIndex) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv") {
        return {path, table_text::Format::Csv};
    }
    if (suffix == u"tsv" || suffix == u"tab" || suffix == u"txt") {
        return {path, table_text::Format::Tsv};
    }
    // Reached only when the ending settles nothing: with filter 2, "liste.v2" keeps its name and
    // is written as TSV, while "liste" becomes "liste.tsv".
    const table_text::Format format = filterIndex == 2 ? table_text::Format::Tsv : table_text::Format::Csv;
    if (!suffix.isEmpty()) {
        return {path, format};
    }
    return {path + (format == table_text::Format::Tsv ? QStringLiteral(".tsv") : QStringLiteral(".csv")), format};
}

// The header goes through the same Line call as the rows, so with no rows the file still holds the
// heading line.
QByteArray FileContent(const QStringList& header, const std::vector<QStringList>& rows, table_text::Format format) {
    QString text = table_text::Line(header, format);
    for (const QStringList& row : rows) {
        text += table_text::Line(row, format);
    }
    return text.toUtf8();
}

void SaveTable(CDialog& owner, const char* suggestedName, const QStringList& header,
               const std::vector<QStringList>& rows) {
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
    // An empty reason means the file was written.
    const QString reason = SaveFile(target.path, FileContent(header, rows, target.format));
    if (!reason.isEmpty()) {
        AfxMessageBox(QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden:\n%2")
                          .arg(QFileInfo(target.path).fileName(), reason));
    }
}

} // namespace table_export
