/*
 * Fetches single XML parts of an .xlsx archive with the `unzip` command and turns the first sheet
 * into rows of text. The sheet is fetched first, and without it the result holds only an error.
 * Its cells refer to shared strings and styles by index, so both lists are built before the sheet
 * is parsed. If either part is missing, its list is empty and reading goes on.
 */
#include "WorkbookReading.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// The member `name` of the zip archive at `path`; empty when it is missing.
QByteArray Member(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    unzip.waitForFinished(10000);
    return unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0 ? unzip.readAllStandardOutput()
                                                                               : QByteArray();
}

// One entry per `si` keeps list positions equal to the indexes that cells use. Text split into
// several `t` runs is joined: "ab" and "c" give "abc".
QStringList SharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            strings.append(QString());
        } else if (reader.isStartElement() && reader.name() == u"t" && !strings.isEmpty()) {
            strings.last() += reader.readElementText();
        }
    }
    return strings;
}

// For each cell style index: whether its font is bold.
QList<bool> BoldStyles(const QByteArray& xml) {
    QList<bool> boldFonts;
    QList<bool> styles;
    bool inCellStyles = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"font") {
            boldFonts.append(false);
        } else if (reader.isStartElement() && reader.name() == u"b" && !boldFonts.isEmpty()) {
            boldFonts.last() = true;
        } else if (reader.name() == u"cellXfs") {
            // Set by the start tag and cleared by the end tag, so `xf` elements outside `cellXfs`
            // add no entry and the indexes stay right.
            inCellStyles = reader.isStartElement();
        } else if (inCellStyles && reader.isStartElement() && reader.name() == u"xf") {
            const int font = reader.attributes().value(QStringLiteral("fontId")).toInt();
            styles.append(font >= 0 && font < boldFonts.size() && boldFonts[font]);
        }
    }
    return styles;
}

} // namespace

WorkbookShown ReadWorkbook(const QString& path) {
    WorkbookShown shown;
    const QByteArray sheet = Member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty()) {
        shown.error = QStringLiteral("no first sheet in %1").arg(path);
        return shown;
    }
    const QStringList strings = SharedStrings(Member(path, QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> bold = BoldStyles(Member(path, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader reader(sheet);
    QStringList cells;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"row") {
            shown.rows.append(cells.join(u'|'));
            cells.clear();
        } else if (reader.isStartElement() && reader.name() == u"col") {
            shown.widths.append(reader.attributes().value(QStringLiteral("width")).toDouble());
        } else if (reader.isStartElement() && reader.name() == u"c") {
            const bool isString = reader.attributes().value(QStringLiteral("t")) == u"s";
            const int style = reader.attributes().value(QStringLiteral("s")).toInt();
            QString value;
            // Stops at the cell's own end tag, which works only if each child is consumed whole,
            // hence the skip below.
            while (reader.readNextStartElement()) {
                if (reader.name() == u"v") {
                    value = reader.readElementText();
                } else {
                    reader.skipCurrentElement();
                }
            }
            // A string cell holding 3 shows strings[3], or "<no string 3>" when the list is
            // shorter; a number cell holding 12.5 shows "#12.5".
            QString cell = isString ? strings.value(value.toInt(), QStringLiteral("<no string %1>").arg(value))
                                    : QStringLiteral("#") + value;
            // A cell without an `s` attribute has style 0, as toInt() gives 0 for missing text.
            cells.append(style < bold.size() && bold[style] ? u'*' + cell + u'*' : cell);
        }
    }
    // Rows read before the XML error stay in the result.
    if (reader.hasError()) {
        shown.error = reader.errorString();
    }
    return shown;
}
