// The files a saved list becomes, as spreadsheets read them: the bytes of each file type, what a workbook refuses,
// and, where LibreOffice is installed, the workbook and the CSV for spreadsheets opened by it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "FixtureFiles.h"
#include "TestApp.h"
#include "WorkbookReading.h"
#include "windows/TableExport.h"

namespace {

using table_export::FileType;

// A list with what spreadsheets have trouble with: umlauts, a comma and a double quote, numbers with a decimal comma.
workbook::Sheet Sample() {
    return {QStringLiteral("Wortliste"),
            {QStringLiteral("Wort"), QStringLiteral("H\u00E4ufigkeit"), QStringLiteral("Anteil")},
            {{QStringLiteral("H\u00E4user"), QStringLiteral("2"), QStringLiteral("66,7")},
             {QStringLiteral("Ap\"fel, rot"), QStringLiteral("1"), QStringLiteral("33,3")}},
            {false, true, true}};
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Converts `file` headless with LibreOffice (its own profile in `profile`) to `format` beside it, reading it with
// `inputFilter` when given; returns the converted file's path, or an empty string when soffice failed.
QString Convert(const QString& soffice, const QString& profile, const QString& file, const QString& format,
                const QString& inputFilter = {}) {
    QStringList arguments{QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless")};
    if (!inputFilter.isEmpty()) {
        arguments << QStringLiteral("--infilter=") + inputFilter;
    }
    const QString folder = QFileInfo(file).absolutePath() + QStringLiteral("/out");
    arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << folder << file;
    QProcess process;
    process.start(soffice, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    const QString extension = format.section(u':', 0, 0);
    return folder + u'/' + QFileInfo(file).completeBaseName() + u'.' + extension;
}

} // namespace

Q_DECLARE_METATYPE(workbook::Sheet)

class TestSpreadsheets : public QObject {
    Q_OBJECT

private slots:
    void bytesOfEachType_data();
    void bytesOfEachType();
    void workbookCellsAndWidths();
    void workbookRefusesWhatASheetCannotHold_data();
    void workbookRefusesWhatASheetCannotHold();
    void openedByLibreOffice();
};

void TestSpreadsheets::bytesOfEachType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray csv =
        "Wort,H\xC3\xA4ufigkeit,Anteil\r\nH\xC3\xA4user,2,\"66,7\"\r\n\"Ap\"\"fel, rot\",1,\"33,3\"\r\n";
    QTest::newRow("csv stays as it was") << int(FileType::Csv) << csv;
    QTest::newRow("csv for spreadsheets: a byte-order mark, then the same")
        << int(FileType::CsvForSpreadsheets) << "\xEF\xBB\xBF" + csv;
    QTest::newRow("tsv")
        << int(FileType::Tsv)
        << QByteArray("Wort\tH\xC3\xA4ufigkeit\tAnteil\nH\xC3\xA4user\t2\t66,7\n\"Ap\"\"fel, rot\"\t1\t33,3\n");
}

void TestSpreadsheets::bytesOfEachType() {
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QString error;
    QCOMPARE(table_export::FileContent(Sample(), FileType(type), &error), std::optional<QByteArray>(bytes));
}

void TestSpreadsheets::workbookCellsAndWidths() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    workbook::Sheet sheet = Sample();
    // A cell of a number column that holds no number stays text; a long text widens its column up to a limit.
    sheet.rows.push_back({QString(200, u'x'), QStringLiteral("-"), QStringLiteral("1e400")});
    QString error;
    const std::optional<QByteArray> bytes = table_export::FileContent(sheet, FileType::Xlsx, &error);
    QVERIFY2(bytes, qPrintable(error));
    QVERIFY(bytes->startsWith("PK\x03\x04"));
    const QString path = folder.filePath(QStringLiteral("liste.xlsx"));
    QVERIFY(WriteFile(path, *bytes));
    const WorkbookShown shown = ReadWorkbook(path);
    QVERIFY2(shown.error.isEmpty(), qPrintable(shown.error));
    QCOMPARE(shown.rows, (QStringList{"*Wort*|*H\u00E4ufigkeit*|*Anteil*", "H\u00E4user|#2|#66.7",
                                      "Ap\"fel, rot|#1|#33.3", QString(200, u'x') + "|-|1e400"}));
    QCOMPARE(shown.widths.size(), 3);
    QVERIFY(shown.widths[0] >= 11 && shown.widths[0] <= 100);
    QVERIFY(shown.widths[1] >= 10);
}

void TestSpreadsheets::workbookRefusesWhatASheetCannotHold_data() {
    QTest::addColumn<workbook::Sheet>("sheet");
    QTest::addColumn<QString>("reason");
    workbook::Sheet longCell = Sample();
    longCell.rows[0][0] = QString(32768, u'a');
    QTest::newRow("a cell over 32,767 characters") << longCell << "32.767 Zeichen";
    workbook::Sheet manyRows = Sample();
    manyRows.rows.assign(1048576, QStringList{QStringLiteral("a")});
    QTest::newRow("more rows than a sheet holds") << manyRows << "1.048.576";
}

void TestSpreadsheets::workbookRefusesWhatASheetCannotHold() {
    QFETCH(workbook::Sheet, sheet);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!table_export::FileContent(sheet, FileType::Xlsx, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestSpreadsheets::openedByLibreOffice() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        QSKIP("LibreOffice (soffice) is not installed");
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString profile = folder.filePath(QStringLiteral("profile"));
    QString error;
    const QString xlsx = folder.filePath(QStringLiteral("liste.xlsx"));
    const QString csv = folder.filePath(QStringLiteral("liste.csv"));
    QVERIFY(WriteFile(xlsx, *table_export::FileContent(Sample(), FileType::Xlsx, &error)));
    QVERIFY(WriteFile(csv, *table_export::FileContent(Sample(), FileType::CsvForSpreadsheets, &error)));

    // The workbook as LibreOffice keeps it in its own flat format: the heading in bold, the figures as numbers.
    const QString fods = Convert(soffice, profile, xlsx, QStringLiteral("fods"));
    QVERIFY2(!fods.isEmpty(), "soffice could not convert the workbook");
    const QByteArray flat = fileBytes(fods);
    QVERIFY(flat.contains("fo:font-weight=\"bold\""));
    for (const char* number : {"office:value=\"2\"", "office:value=\"66.7\"", "office:value=\"33.3\""}) {
        QVERIFY2(flat.contains(QByteArray("office:value-type=\"float\" ") + number), number);
    }
    QVERIFY(flat.contains("<text:p>H\xC3\xA4user</text:p>"));
    QVERIFY(flat.contains("<text:p>Ap&quot;fel, rot</text:p>"));

    // The CSV read as UTF-8, as the import takes a file with a byte-order mark: the mark is no part of the first cell.
    const QString back = Convert(soffice, profile, csv, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                 QStringLiteral("Text - txt - csv (StarCalc):44,34,76"));
    QVERIFY2(!back.isEmpty(), "soffice could not convert the CSV");
    QCOMPARE(fileBytes(back),
             QByteArray("Wort,H\xC3\xA4ufigkeit,Anteil\nH\xC3\xA4user,2,\"66,7\"\n\"Ap\"\"fel, rot\",1,\"33,3\"\n"));
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestSpreadsheets>(argc, argv);
}

#include "tst_spreadsheets.moc"
