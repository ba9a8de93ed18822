// "Drucken..." in the statistics window and in "Belege" as a user prints to a PDF file through the print dialog,
// the PDF read back with pdftotext: the title, the date, the figures, the rows of the first and the last page.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "HangGuard.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/Constants.h"
#include "toolkit/TablePrint.h"
#include "toolkit/Windows1252.h"
#include "windows/BelegeIds.h"
#include "windows/KollokationenIds.h"
#include "windows/Statistik.h"
#include "windows/Tarnik.h"

namespace {

const QString kPrintDialog = QStringLiteral("CPrintDialog");
const QString kContextsWindow = dialogName(belege::kTemplate);
const QString kCollocatesWindow = dialogName(kollokationen::kTemplate);

// An action for the print dialog: prints into the PDF file `path`, as a user chooses "print to file" and names it.
ModalHelper::Action printToFile(const QString& path) {
    return [path](QWidget* window) {
        auto* printers = window->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(printers && name);
        printers->setCurrentIndex(printers->count() - 1); // the last choice prints to a file
        name->setText(path);
        auto* buttons = window->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QVERIFY(ok && ok->isEnabled());
        ok->click();
    };
}

// The text of the PDF at `path`, page by page, as pdftotext reads it (in layout order).
QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0) {
        return {QStringLiteral("<pdftotext failed>")};
    }
    // Compatibility forms unfolded: the font draws "fi" as one ligature, which pdftotext gives as it is.
    QStringList pages =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// 150 nouns, each asked about once and answered with its proposal: more rows than one page holds.
QString manyNouns() {
    QStringList words;
    for (int i = 0; i < 150; ++i) {
        words.append(QStringLiteral("Ha") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26) + QStringLiteral("us"));
    }
    return words.join(u' ');
}

// Queues the analysis' own windows: "Rest übernehmen" in the first "Neues Wort", confirmed with "Ja", so that every
// proposal is taken at once; then the summary, closed.
ModalHelper& takeEveryProposal(ModalHelper& modal) {
    return modal.Expect(kNewWord, press(Qt::Key_T, Qt::AltModifier))
        .Expect(kMessageWindow,
                [](QWidget* window) {
                    auto* yes = window->findChild<QPushButton*>(QString::number(IDYES));
                    QVERIFY(yes);
                    yes->click();
                })
        .Expect(kMessageWindow, press(Qt::Key_Return));
}

// Runs the statistics of `text` from the file named `source` (none: typed) with the steps queued on `modal`.
void runStatistics(const QString& text, ModalHelper& modal, const QString& source = {}) {
    CStatistik statistik;
    statistik.m_strAnalyse = ToWindows1252(text + u'\n');
    statistik.m_strSource = source;
    statistik.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
    }
    void cleanup() { QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", "))); }

    void tableOnSeveralPages();
    void contextLinesAndCollocates();
    void unwritableFilePrintsNothing();
};

void TestPrinting::tableOnSeveralPages() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("wortliste.pdf"));
    HangGuard guard;
    ModalHelper modal;
    takeEveryProposal(modal)
        .Expect(kStatistics, press(Qt::Key_D, Qt::AltModifier))
        .Expect(kPrintDialog, printToFile(pdf))
        .Expect(kStatistics, press(Qt::Key_Escape));
    runStatistics(manyNouns(), modal, QStringLiteral("haeuser.txt"));
    const QStringList pages = pdfPages(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(pages.join(u"\n----\n")));
    const QString& first = pages.first();
    QVERIFY(first.startsWith(u"haeuser.txt"));
    QVERIFY(first.contains(table_print::Today()));
    QVERIFY(first.contains(u"Textl\u00E4nge: 150"));
    QVERIFY(first.contains(u"Wortschatz: 150"));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Haaaus +Substantiv +1 +1 +0,7 +1"))));
    QVERIFY(pages.last().contains(QRegularExpression(QStringLiteral("Haftus +Substantiv +1"))));
    for (int page = 0; page < pages.size(); ++page) {
        // The heading on every page, and its number of all.
        QVERIFY2(pages[page].contains(QRegularExpression(QStringLiteral("Wort +Wortart +H\u00E4ufigkeit"))),
                 qPrintable(pages[page]));
        QVERIFY(pages[page].contains(QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages.size())));
    }
}

void TestPrinting::contextLinesAndCollocates() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("belege.pdf"));
    const QString collocatesPdf = folder.filePath(QStringLiteral("kollokationen.pdf"));
    HangGuard guard;
    ModalHelper modal;
    takeEveryProposal(modal)
        .Expect(kStatistics,
                [](QWidget* window) {
                    auto* view = findControl<QTableView>(window, statistik::kWordList);
                    QVERIFY(view);
                    const QStringList rows = shownRows(view);
                    const auto haus = std::find_if(rows.begin(), rows.end(),
                                                   [](const QString& row) { return row.startsWith(u"Haus|"); });
                    QVERIFY(haus != rows.end());
                    view->setFocus();
                    view->selectRow(static_cast<int>(haus - rows.begin()));
                    keyToFocus(window, Qt::Key_B, Qt::AltModifier);
                })
        .Expect(kContextsWindow, press(Qt::Key_D, Qt::AltModifier))
        .Expect(kPrintDialog, printToFile(pdf))
        .Expect(kContextsWindow, press(Qt::Key_K, Qt::AltModifier))
        .Expect(kCollocatesWindow, press(Qt::Key_D, Qt::AltModifier))
        .Expect(kPrintDialog, printToFile(collocatesPdf))
        .Expect(kCollocatesWindow, press(Qt::Key_Escape))
        .Expect(kContextsWindow, press(Qt::Key_Escape))
        .Expect(kStatistics, press(Qt::Key_Escape));
    runStatistics(QStringLiteral("Das Haus steht. Ein Haus brennt."), modal);
    // The collocates print as the table does: the entry among the figures, the heading, a row.
    const QStringList collocates = pdfPages(collocatesPdf);
    QCOMPARE(collocates.size(), 1);
    QVERIFY(collocates[0].contains(u"Eintrag: Haus"));
    QVERIFY(collocates[0].contains(QRegularExpression(QStringLiteral("Eintrag +Wortart +In der Spanne +Gesamt"))));
    QVERIFY2(collocates[0].contains(QRegularExpression(QStringLiteral("brennen +Verb +1 +1"))),
             qPrintable(collocates[0]));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].startsWith(u"Text"), qPrintable(pages[0])); // no file loaded
    QVERIFY(pages[0].contains(u"Eintrag: Haus"));
    QVERIFY(pages[0].contains(u"Belege: 2"));
    QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Das +Haus +steht\\. Ein Haus brennt\\. +1"))));
    QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Das Haus steht\\. Ein +Haus +brennt\\. +1"))));
    QVERIFY(pages[0].contains(u"Seite 1 von 1"));
}

void TestPrinting::unwritableFilePrintsNothing() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("fehlt/liste.pdf")));
    table_print::Document document;
    document.title = QStringLiteral("Text");
    document.header = QStringList{QStringLiteral("Wort")};
    document.rows = {{QStringLiteral("Haus")}};
    QCOMPARE(table_print::Print(printer, document), 0);
    QVERIFY(!QFile::exists(printer.outputFileName()));
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestPrinting, CTarnikApp>(argc, argv);
}

#include "tst_printing.moc"
