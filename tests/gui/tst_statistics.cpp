// The statistics window's table as a user works with it: sorting by a click on a heading, copying rows, saving the
// table, the search field and a larger window.

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSizeGrip>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "EveryModalWindow.h"
#include "FixtureFiles.h"
#include "HangGuard.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "RequestAnswers.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "WorkbookReading.h"
#include "core/Corpus.h"
#include "toolkit/BarChart.h"
#include "toolkit/TableText.h"
#include "toolkit/Windows1252.h"
#include "windows/BelegeIds.h"
#include "windows/KollokationenIds.h"
#include "windows/Statistik.h"
#include "windows/TableExport.h"
#include "windows/Tarnik.h"
#include "windows/VergleichIds.h"

namespace {

// Every proposal kept: rows Apfel Substantiv 1, laufen Verb 2, und Sonstiges 1, Zebra Substantiv 3.
const QString kText = QStringLiteral("Zebra laufen Apfel Zebra und Zebra laufen.");
// Upper and lower case count alike in this order: "laufen" stands between "Apfel" and "Zebra",
// where a comparison by character code would put both nouns first. Each string joins the first
// three cells of a row with "|", which is what shownRows gives when no number of columns is
// passed.
const QStringList kDictionaryOrder = {"Apfel|Substantiv|1", "laufen|Verb|2", "und|Sonstiges|1", "Zebra|Substantiv|3"};
// The table has six columns although most row comparisons look at three. A copy carries all six,
// so this line is the prefix of every expected clipboard text taken from the word list.
const QString kHeader = QStringLiteral("Wort\tWortart\tH\u00E4ufigkeit\tRang\tAnteil\tFormen\n");

// Looked up afresh in each step, because the window exists only while DoModal runs. Callers check
// the pointer inside their own step, where a failed check ends that step.
QTableView* wordList(QWidget* window) {
    return findControl<QTableView>(window, statistik::kWordList);
}

// Clicks the middle of the section, away from its edges, where a header takes the mouse for
// resizing a column instead of sorting. The position is asked in viewport coordinates, so a list
// scrolled sideways is hit correctly, and the click goes to the viewport because that is the
// widget receiving a header's mouse events.
void clickHeading(QTableView* view, int column) {
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The row number counts the rows as shown at this moment, after any sort or filter, not the order
// in which the table was filled. Without a modifier the click replaces the selection; with Ctrl it
// adds the row to it. The row has to lie in the visible part of the list, since the click lands at
// its place in the viewport.
void clickRow(QTableView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(view->model()->index(row, 0)).center());
}

// Chooses the entry `text` of the list's context menu, opened with the menu key.
void chooseFromContextMenu(QTableView* view, const QString& text) {
    // Set inside the timer's callback and read at the end. It stays false when the menu comes up
    // without the wanted entry, so a misspelt or renamed entry fails the test instead of passing
    // unnoticed.
    bool chosen = false;
    QTimer poll;
    // The menu may run an event loop of its own, in which case sendEvent below does not return
    // until the menu has closed. The timer therefore has to be running before the event is sent:
    // its callback fires inside that loop and works the menu from there. Capturing by reference is
    // sound because the timer is a local too and ends with the function.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        // Stopped before anything is triggered: the chosen entry may open a modal window with
        // another event loop, in which a timer still running would fire again and look for a menu
        // a second time.
        poll.stop();
        for (QAction* action : menu->actions()) {
            // The mnemonic's "&" is dropped for the comparison, so callers pass the label as a
            // user reads it, "Kopieren" for example. text() returns a copy, hence the entry itself
            // keeps its "&".
            if (action->text().remove(u'&') == text) {
                QVERIFY(action->isEnabled());
                // Noted before the trigger, and the menu is closed before it as well. For "Belege"
                // the trigger opens another window, and a popup still open would hold the keyboard
                // and mouse that window needs.
                chosen = true;
                menu->close();
                action->trigger();
                return;
            }
        }
        // No entry matched: closing the menu lets its event loop end, so that the check at the end
        // of the function is reached and reports the failure.
        menu->close();
    });
    poll.start(10);
    view->setFocus();
    const QPoint centre = view->viewport()->rect().center();
    // The reason Keyboard marks the event as coming from the menu key. It is sent to the viewport,
    // with the same point given once in the viewport's coordinates and once in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, view->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(view->viewport(), &event);
    // Covers both ways a menu can be shown. If it ran its own loop, the choice is already made
    // here; if it was merely popped up, this wait keeps events going until the timer has found it.
    QTRY_VERIFY(chosen);
}

// One analysis of `text` in a statistics window: every proposal kept with Enter, the summary closed; then `steps`
// (queued on `modal` by the caller, the statistics window first) run, and the last of them closes the window.
void runStatistics(const QString& text, ModalHelper& modal) {
    // A named object, so that it exists for the whole of DoModal; a temporary would be gone before
    // the first question. It spares the callers from counting the questions: their queues start
    // with the summary that follows the last word.
    EveryModalWindow enter(kNewWord, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    CStatistik statistik;
    statistik.m_strAnalyse = ToWindows1252(text + u'\n');
    statistik.DoModal();
    // DoModal has returned, so no further window can come up. Steps still waiting in the queue
    // mean that the run took another road than the test expected, and the message names them.
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

// The queues of the tests begin with this step, because the summary comes up after the last word
// and has to be closed before the statistics window can be worked with.
ModalHelper::Action closeMessage() {
    return [](QWidget* window) { keyToFocus(window, Qt::Key_Return); };
}

// Answers the file dialog's question whether to replace an existing file with "Yes" once it comes up.
void replaceWhenAsked(QWidget* fileDialog) {
    // Allocated on the heap because the function returns before the question can appear. As a
    // child of the file dialog the timer is deleted with it, so if no question is asked the
    // polling ends together with the dialog.
    auto* poll = new QTimer(fileDialog);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        // The file dialog itself is modal too, so the cast tells the two apart: it yields null
        // until a message box is the active modal window, and the poll goes on.
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            question->button(QMessageBox::Yes)->click();
        }
    });
    poll->start(10);
}

// Saves through "&Speichern..." of the window `from` into `path` with the file dialog's filter `filter` (0 = as
// offered).
void queueSave(ModalHelper& modal, const QString& path, int filter, const QString& from = kStatistics) {
    // Queues two steps, the key in the window and the work in the file dialog. Path and filter are
    // captured by value because the steps run later, inside DoModal, when the arguments of this
    // call no longer exist.
    modal.Expect(from, press(Qt::Key_S, Qt::AltModifier)).Expect(kFileDialogWindow, [path, filter](QWidget* window) {
        auto* types = window->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // Filters are counted from 1 so that 0 can mean "leave the dialog's choice". In the order
        // the tests rely on, 1 is CSV, 2 TSV, 3 CSV for spreadsheets and 4 the workbook.
        if (filter > 0) {
            types->setCurrentIndex(filter - 1);
            // QComboBox sends textActivated for a choice made by the user, not for setCurrentIndex
            // called from code. It is therefore invoked by name, so that what listens for a chosen
            // filter hears of this one as well.
            QMetaObject::invokeMethod(types, "textActivated", Q_ARG(QString, types->currentText()));
        }
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->setText(path);
        // Must come before the Return key: the key may start the dialog's question in a nested
        // event loop, and keyClick would then not return until somebody has answered it.
        replaceWhenAsked(window);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// "spielen" is reached as an answer, lower-cased at a sentence start, through a stem proposal and as written.
const QString kContextsText = QStringLiteral("Kinder spielt gut.\nSpielen alle? Oft spielte Anna, dann spielen wir.");
// Each line is left context, word and right context. The contexts are cut at 40 characters, not at
// word ends: " gut. Spielen alle? Oft spielte Anna, da" is exactly 40. Line breaks show as spaces,
// including the one runStatistics appends, which is why the last two lines end in "wir. " with a
// space.
const QStringList kContextLines = {
    QStringLiteral("Kinder |spielt| gut. Spielen alle? Oft spielte Anna, da"),
    QStringLiteral("Kinder spielt gut. |Spielen| alle? Oft spielte Anna, dann spielen wi"),
    QStringLiteral("Kinder spielt gut. Spielen alle? Oft |spielte| Anna, dann spielen wir. "),
    QStringLiteral("t. Spielen alle? Oft spielte Anna, dann |spielen| wir. "),
};
const QString kContextsWindow = dialogName(belege::kTemplate);

// The words of the context list, top to bottom.
QStringList shownWords(const QTableView* view) {
    // Takes the second of the three cells shownRows joins with "|". This works as long as the
    // texts used here contain no "|" of their own, as a context holding one would shift the
    // sections.
    QStringList words;
    for (const QString& row : shownRows(view)) {
        words.append(row.section(u'|', 1, 1));
    }
    return words;
}

// Selects the row of `entry` in the statistics window's list; false when it is not shown.
bool selectEntry(QWidget* window, const QString& entry) {
    // Compares the whole first cell, so an entry that merely begins with the same letters is not
    // taken. The index found is the row as shown, which is what clickRow expects, and this holds
    // after sorting or filtering too.
    QTableView* view = wordList(window);
    const QStringList rows = shownRows(view);
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].section(u'|', 0, 0) == entry) {
            clickRow(view, row);
            return true;
        }
    }
    return false;
}

// An action for the statistics window: selects the row of `entry` and presses Alt+B ("&Belege").
ModalHelper::Action openContextsOf(const QString& entry) {
    // The entry is copied into the action, which runs long after this call has returned. When the
    // row is not shown, QVERIFY leaves the action before the key is pressed, and the failure is
    // recorded where it arose.
    return [entry](QWidget* window) {
        QVERIFY(selectEntry(window, entry));
        keyToFocus(window, Qt::Key_B, Qt::AltModifier);
    };
}

// Writes "alt\n" to `path`, the file a save is expected to keep or replace; false when it cannot be written.
bool writeOldFile(const QString& path) {
    // Four is the length of "alt\n". The file is closed when the local goes out of scope, so the
    // bytes are on their way to disk before a caller withdraws the write permission or reads the
    // file back.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("alt\n") == 4;
}

} // namespace

// The window tests share one pattern. Steps are queued first, DoModal then blocks while they run,
// and what they saw is collected in locals captured by reference and compared afterwards. A
// QVERIFY or QCOMPARE that fails inside a step leaves that step, not the test function, so
// comparisons after the run still take place. delimitedText and chartScaleSteps call their
// functions directly and open no window.
class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. A window left open would
    // receive the keys meant for the next one, so it is reported here by name, after some time for
    // windows that are still closing.
    void cleanup() { QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", "))); }

    void headingSortsBothWays_data();
    void headingSortsBothWays();
    void copiesSelectedRowsWithHeader();
    void savesWholeTable_data();
    void savesWholeTable();
    void failedSaveKeepsFileAndSaysWhy();
    void readOnlyFileIsKeptEvenForTheSuperuser();
    void addedEndingAsksBeforeReplacing_data();
    void addedEndingAsksBeforeReplacing();
    void searchFieldFilters();
    void listGrowsWithWindow();
    void delimitedText_data();
    void delimitedText();
    void figuresBesideTheRunsOwn();
    void linguistColumns();
    void columnsShareTheWidthAsTheWindowGrows();
    void contextsOpen_data();
    void contextsOpen();
    void contextsSortCopyAndSave();
    void contextsByFormLevelsAndLines();
    void collocatesSpanSortSaveAndSharedLines();
    void keywordsAgainstAReferenceText();
    void corpusOfTwoFiles();
    void corpusFilesBeyondEightOnDemand();
    void keywordsAgainstASavedWordList();
    void contextsNeedARow();
    void contextsHelpOnF1();
    void histogramAsBarChart();
    void chartScaleSteps();
};

// "first" is the order after one click on the heading and "second" the order after another.
// Frequencies start with the highest, words and classes at the start of the alphabet.
void TestStatistics::headingSortsBothWays_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("firstOrder");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::newRow("Wort: dictionary order, then reversed")
        << 0 << Qt::AscendingOrder << kDictionaryOrder
        << QStringList{"Zebra|Substantiv|3", "und|Sonstiges|1", "laufen|Verb|2", "Apfel|Substantiv|1"};
    // The labels order as Sonstiges, Substantiv, Verb. Apfel and Zebra are both Substantiv and
    // keep Apfel before Zebra in either direction, so the second list is not the first one read
    // backwards. A sort that simply reversed the rows would fail here.
    QTest::newRow("Wortart: by label, ties in dictionary order both ways")
        << 1 << Qt::AscendingOrder
        << QStringList{"und|Sonstiges|1", "Apfel|Substantiv|1", "Zebra|Substantiv|3", "laufen|Verb|2"}
        << QStringList{"laufen|Verb|2", "Apfel|Substantiv|1", "Zebra|Substantiv|3", "und|Sonstiges|1"};
    // The counts are 3, 2, 1, 1. Apfel and und tie at 1 and stay in that order when the direction
    // turns, in front of laufen and Zebra.
    QTest::newRow("Haeufigkeit: highest first, ties in dictionary order both ways")
        << 2 << Qt::DescendingOrder
        << QStringList{"Zebra|Substantiv|3", "laufen|Verb|2", "Apfel|Substantiv|1", "und|Sonstiges|1"}
        << QStringList{"Apfel|Substantiv|1", "und|Sonstiges|1", "laufen|Verb|2", "Zebra|Substantiv|3"};
}

void TestStatistics::headingSortsBothWays() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, firstOrder);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        QVERIFY(view);
        QCOMPARE(shownRows(view), kDictionaryOrder); // opens as ever, without an indicator
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
        QVERIFY(!view->horizontalHeader()->isSortIndicatorShown());
        clickHeading(view, column);
        QVERIFY(view->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(shownRows(view), first);
        // The rows are compared once more as the accessibility interface gives them, because a
        // sort that changes the picture alone would leave a screen reader with the old order.
        QCOMPARE(accessibleRows(view), first);
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), firstOrder);
        clickHeading(view, column);
        QCOMPARE(shownRows(view), second);
        QVERIFY(view->horizontalHeader()->sortIndicatorOrder() != firstOrder);
        // The context menu clicks the heading for the keyboard and screen readers: reversing the order, and after
        // a sort by another column starting again in the column's first order.
        const auto sortBy = [view](int section) {
            // Builds the entry's label from the heading itself, for instance "Nach »Wort«
            // sortieren" for column 0, so the same steps serve each of the three columns tested.
            return QStringLiteral(u"Nach \u00BB%1\u00AB sortieren")
                .arg(view->model()->headerData(section, Qt::Horizontal).toString());
        };
        chooseFromContextMenu(view, sortBy(column));
        QCOMPARE(shownRows(view), first);
        // Any other column will do; the remainder keeps it within the first three, so column 2 is
        // followed by column 0. Coming back afterwards has to give the first order again, although
        // this column was last shown in its first order and a plain reversal would give the
        // second.
        chooseFromContextMenu(view, sortBy((column + 1) % 3));
        chooseFromContextMenu(view, sortBy(column));
        QCOMPARE(shownRows(view), first);
        chooseFromContextMenu(view, sortBy(column));
        QCOMPARE(shownRows(view), second);
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), column);
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kText, modal);
}

void TestStatistics::copiesSelectedRowsWithHeader() {
    QStringList copies;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        QVERIFY(view);
        clickRow(view, 0);
        // With Ctrl the third row joins the first and the row between stays out. The expected copy
        // thus holds Apfel and und without laufen, which shows that separate rows are copied and
        // not the span from first to last.
        clickRow(view, 2, Qt::ControlModifier);
        keyToFocus(window, Qt::Key_C, Qt::ControlModifier);
        copies.append(QApplication::clipboard()->text());
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        keyToFocus(window, Qt::Key_C, Qt::ControlModifier);
        copies.append(QApplication::clipboard()->text());
        // The context menu does the same, in the order shown.
        clickHeading(view, 2);
        // A plain click replaces the selection of all four rows made above. After the click on
        // "Häufigkeit" the top row is Zebra with 3, so the third copy holds that row alone.
        clickRow(view, 0);
        chooseFromContextMenu(view, QStringLiteral("Kopieren"));
        copies.append(QApplication::clipboard()->text());
        chooseFromContextMenu(view, QStringLiteral("Alles ausw\u00E4hlen"));
        QCOMPARE(view->selectionModel()->selectedRows().size(), 4);
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kText, modal);
    // The figures follow from the 7 words of kText: Zebra has 3 of 7, which is 42,9 per cent,
    // laufen 2 of 7, 28,6, and the others 1 of 7, 14,3. Apfel and und share rank 3 because two
    // entries are more frequent. Decimals carry a comma, which needs no quotes in this
    // TAB-separated text.
    QCOMPARE(copies, (QStringList{kHeader + "Apfel\tSubstantiv\t1\t3\t14,3\t1\nund\tSonstiges\t1\t3\t14,3\t1\n",
                                  kHeader + "Apfel\tSubstantiv\t1\t3\t14,3\t1\nlaufen\tVerb\t2\t2\t28,6\t1\n"
                                            "und\tSonstiges\t1\t3\t14,3\t1\nZebra\tSubstantiv\t3\t1\t42,9\t1\n",
                                  kHeader + "Zebra\tSubstantiv\t3\t1\t42,9\t1\n"}));
}

// "name" is typed into the dialog, "written" is the file expected on disk. An ending in the name
// outweighs the filter: "liste.csv" with the TSV filter gives CSV, and "liste.TSV" is recognised
// in capitals and keeps them. Without an ending the filter decides and its ending is added.
void TestStatistics::savesWholeTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("content");
    // The entry Ap"fel, rot needs quotes in CSV for its comma and its double quote, and the inner
    // quote is doubled. The share 50,0 is quoted for its decimal comma, so it does not fall apart
    // into two cells.
    const QByteArray csv =
        "Wort,Wortart,H\xC3\xA4ufigkeit,Rang,Anteil,Formen\r\n\"Ap\"\"fel, rot\",Substantiv,1,1,\"50,0\",1\r\n"
        "Zebra,Substantiv,1,1,\"50,0\",1\r\n";
    // With TAB as the separator 50,0 stands without quotes, while the entry is still quoted
    // because of its double quote. Lines end in a line feed here and in carriage return and line
    // feed in the CSV.
    const QByteArray tsv =
        "Wort\tWortart\tH\xC3\xA4ufigkeit\tRang\tAnteil\tFormen\n\"Ap\"\"fel, rot\"\tSubstantiv\t1\t1\t50,0\t1\n"
        "Zebra\tSubstantiv\t1\t1\t50,0\t1\n";
    QTest::newRow("csv by the name's ending") << "liste.csv" << 2 << "liste.csv" << csv;
    QTest::newRow("tsv by the name's ending") << "liste.TSV" << 1 << "liste.TSV" << tsv;
    QTest::newRow("csv by the filter, ending added") << "liste" << 1 << "liste.csv" << csv;
    QTest::newRow("tsv by the filter, ending added") << "liste" << 2 << "liste.tsv" << tsv;
    // Both CSV types share the ending, so the name cannot tell them apart. Here the third filter
    // decides, and the content differs from the plain CSV by the three leading bytes alone.
    QTest::newRow("csv for spreadsheets: the same csv after a byte-order mark") << "liste.csv" << 3 << "liste.csv"
                                                                                << "\xEF\xBB\xBF" + csv;
    QTest::newRow("csv for spreadsheets by the filter, ending added") << "liste" << 3 << "liste.csv"
                                                                      << "\xEF\xBB\xBF" + csv;
    // A workbook is read back cell by cell (see savesWorkbook).
    QTest::newRow("workbook by the name's ending") << "liste.XLSX" << 1 << "liste.XLSX" << QByteArray();
    // Empty content marks a workbook for the test function, which then reads the file's cells
    // instead of comparing bytes.
    QTest::newRow("workbook by the filter, ending added") << "liste" << 4 << "liste.xlsx" << QByteArray();
}

void TestStatistics::savesWholeTable() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    HangGuard guard;
    ModalHelper modal;
    // runStatistics would keep every proposal with Enter. This test needs an entry with a double
    // quote and a comma in the table, so it answers the two questions itself, giving Ap"fel, rot
    // as the stem of Apfel, and therefore runs the window directly.
    RequestAnswers answers(
        {{"Apfel", "Apfel", dialog_neu::kSubstantivButton, answerStem(QStringLiteral("Ap\"fel, rot"))},
         {"Zebra", "Zebra", dialog_neu::kSubstantivButton, confirm()}});
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [](QWidget* window) {
        // The search hides a row; the file holds the whole table all the same.
        keyToFocus(window, Qt::Key_F, Qt::ControlModifier);
        typeText(window, QStringLiteral("zeb"));
        // Typed in small letters, "zeb" finds Zebra. The hidden row is the one with the awkward
        // characters, so its absence from the file could not go unnoticed.
        QCOMPARE(shownRows(wordList(window)), QStringList{"Zebra|Substantiv|1"});
    });
    queueSave(modal, folder.filePath(name), filter);
    modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    CStatistik statistik;
    statistik.m_strAnalyse = "Apfel Zebra\n";
    statistik.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(answers.Finished(), qPrintable(answers.Account()));
    if (!content.isEmpty()) {
        QCOMPARE(fileBytes(folder.filePath(written)), content);
        return;
    }
    const WorkbookShown shown = ReadWorkbook(folder.filePath(written));
    QVERIFY2(shown.error.isEmpty(), qPrintable(shown.error));
    // The heading in bold, the figures as numbers, each column at least as wide as its longest text.
    QCOMPARE(shown.rows, (QStringList{"*Wort*|*Wortart*|*H\u00E4ufigkeit*|*Rang*|*Anteil*|*Formen*",
                                      "Ap\"fel, rot|Substantiv|#1|#1|#50|#1", "Zebra|Substantiv|#1|#1|#50|#1"}));
    QCOMPARE(shown.widths.size(), 6);
    // The numbers are lengths in characters: 11 for Ap"fel, rot, 10 for Substantiv and 10 for the
    // heading Häufigkeit. In the third column the heading is longer than its figures and sets the
    // width.
    for (const auto& [column, longest] : {std::pair{0, 11}, {1, 10}, {2, 10}}) {
        QVERIFY2(shown.widths[column] >= longest, qPrintable(QString::number(shown.widths[column])));
    }
}

void TestStatistics::failedSaveKeepsFileAndSaysWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("alt.csv"));
    QVERIFY(writeOldFile(kept));
    QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner));
    const bool permissionsHold = geteuid() != 0; // the superuser writes read-only files
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage());
    // The folder "fehlt" does not exist, so the save has to fail before any file is made. Filter 0
    // leaves the type as offered.
    queueSave(modal, folder.filePath(QStringLiteral("fehlt/liste.csv")), 0);
    modal.Expect(kMessageWindow, readMessage(messages));
    // The second attempt is queued only where the permission has an effect, and the number of
    // expected messages further down follows the same flag.
    if (permissionsHold) {
        queueSave(modal, kept, 0);
        modal.Expect(kMessageWindow, readMessage(messages));
    }
    modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kText, modal);
    QCOMPARE(messages.size(), permissionsHold ? 2 : 1);
    QCOMPARE(messages[0], QStringLiteral("Die Datei \u201Eliste.csv\u201C konnte nicht gespeichert werden:\n"
                                         "Den Ordner \u201E%1\u201C gibt es nicht.")
                              .arg(folder.filePath(QStringLiteral("fehlt"))));
    // The program may say that the folder is missing but must not create it on the way.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("fehlt"))));
    if (permissionsHold) {
        QCOMPARE(messages[1], QStringLiteral("Die Datei \u201Ealt.csv\u201C konnte nicht gespeichert werden:\n"
                                             "Sie ist schreibgesch\u00FCtzt."));
    }
    // The old content has to be there in full. Opening the file for writing before finding out
    // that the save fails would have emptied it.
    QCOMPARE(fileBytes(kept), QByteArray("alt\n"));
}

// Regression: the superuser, whom the system lets write anything, replaced a file marked read-only.
void TestStatistics::readOnlyFileIsKeptEvenForTheSuperuser() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("alt.csv"));
    QVERIFY(writeOldFile(kept));
    QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner));
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage());
    // The steps queued here answer the file dialog's own question with "Yes", so it is not the
    // dialog that spares the file: the save is really attempted and the program refuses it. There
    // is no test of the user id, hence the same message is expected for every user.
    queueSave(modal, kept, 0);
    modal.Expect(kMessageWindow, readMessage(messages));
    modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kText, modal);
    QCOMPARE(messages, QStringList{QStringLiteral("Die Datei \u201Ealt.csv\u201C konnte nicht gespeichert werden:\n"
                                                  "Sie ist schreibgesch\u00FCtzt.")});
    QCOMPARE(fileBytes(kept), QByteArray("alt\n"));
}

// A name typed without an ending is saved with one; the file of that name is replaced only after a question.
void TestStatistics::addedEndingAsksBeforeReplacing_data() {
    // The button is found by its object name, which is its number: "6" for Ja and "7" for Nein.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Nein keeps the old file") << QStringLiteral("7") << false;
    QTest::newRow("Ja replaces it") << QStringLiteral("6") << true;
}

void TestStatistics::addedEndingAsksBeforeReplacing() {
    QFETCH(QString, button);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("liste.csv"));
    QVERIFY(writeOldFile(existing));
    QString question;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage());
    // The file dialog sees the name "liste", which does not exist, and has no reason to ask. The
    // ending is added after it has closed, so the question about "liste.csv" must come from the
    // program, in its own message window.
    queueSave(modal, folder.filePath(QStringLiteral("liste")), 1);
    modal.Expect(kMessageWindow, [&question, button](QWidget* window) {
        question = messageText(window);
        auto* choice = window->findChild<QPushButton*>(button);
        QVERIFY(choice);
        choice->click();
    });
    modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kText, modal);
    QCOMPARE(question, QStringLiteral("Die Datei \u201Eliste.csv\u201C gibt es schon. Soll sie ersetzt werden?"));
    // The file starts with the table's heading if it was replaced and with "alt" if it was kept,
    // so one comparison with the flag covers both data rows.
    QCOMPARE(fileBytes(existing).startsWith("Wort,Wortart,"), replaced);
}

// The search finds the letters anywhere in the entry, whatever their case: "A" leaves Apfel,
// laufen and Zebra and drops und, "Au" leaves laufen, and "Aux" leaves nothing, which joins to an
// empty string. "au" put in by the accessibility interface gives laufen again, and an emptied
// field brings all four rows back.
void TestStatistics::searchFieldFilters() {
    QStringList seen;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        keyToFocus(window, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(focusName(window), QString::number(statistik::kSearchEdit));
        QTableView* view = wordList(window);
        QVERIFY(view);
        typeText(window, QStringLiteral("A"));
        seen.append(shownRows(view).join(u' '));
        typeText(window, QStringLiteral("u"));
        seen.append(shownRows(view).join(u' '));
        typeText(window, QStringLiteral("x"));
        seen.append(shownRows(view).join(u' '));
        // A screen reader sets the whole text through the accessibility interface; the list follows it as it
        // follows typing.
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(findControl<QLineEdit>(window, statistik::kSearchEdit));
        QVERIFY(field && field->editableTextInterface() && field->textInterface());
        // Replaces all characters of the field, from 0 to its count, in one call and without key
        // events. A list that reacted to typed keys alone would keep showing no rows.
        field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), QStringLiteral("au"));
        seen.append(shownRows(view).join(u' '));
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        keyToFocus(window, Qt::Key_Backspace);
        seen.append(shownRows(view).join(u' '));
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kText, modal);
    QCOMPARE(seen, (QStringList{"Apfel|Substantiv|1 laufen|Verb|2 Zebra|Substantiv|3", "laufen|Verb|2", "",
                                "laufen|Verb|2", kDictionaryOrder.join(u' ')}));
}

// The size at opening is also the smallest. When the window grows by 200 by 120, the list takes
// the whole growth with its top left corner fixed, while the button keeps its size and moves by
// the same amount.
void TestStatistics::listGrowsWithWindow() {
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        auto* ende = findControl<QPushButton>(window, statistik::kEndButton);
        QVERIFY(view && ende);
        const QSize smallest = window->size();
        auto* grip = window->findChild<QSizeGrip*>();
        QVERIFY(grip);
        QCOMPARE(accessibleName(grip), QStringLiteral("Fenstergr\u00F6\u00DFe \u00E4ndern"));
        QCOMPARE(window->minimumSize(), smallest);
        const QRect list = view->geometry();
        const QRect button = ende->geometry();
        window->resize(smallest + QSize(200, 120));
        // Waits instead of comparing at once, since the children may be laid out only when the
        // resize event has been handled.
        QTRY_COMPARE(view->size(), list.size() + QSize(200, 120));
        QCOMPARE(view->pos(), list.topLeft());
        QCOMPARE(ende->geometry(), button.translated(200, 120));
        window->resize(smallest - QSize(50, 50));
        QTRY_COMPARE(window->size(), smallest); // never smaller than the template
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kText, modal);
}

// A cell is quoted only if it holds the separator of the format at hand, a double quote or a line
// break. The pairs with TAB and comma show that each separator is harmless in the other format, so
// quotes there would be superfluous.
void TestStatistics::delimitedText_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("tsv");
    QTest::newRow("plain cells stand as they are") << QStringList{"Hund", "Substantiv", "2"} << "Hund,Substantiv,2\r\n"
                                                   << "Hund\tSubstantiv\t2\n";
    QTest::newRow("double quotes doubled inside quotes") << QStringList{"a\"b", "c"} << "\"a\"\"b\",c\r\n"
                                                         << "\"a\"\"b\"\tc\n";
    QTest::newRow("TAB quoted in TSV only") << QStringList{"a\tb", "c"} << "a\tb,c\r\n"
                                            << "\"a\tb\"\tc\n";
    QTest::newRow("comma quoted in CSV only") << QStringList{"a,b", "c"} << "\"a,b\",c\r\n"
                                              << "a,b\tc\n";
    QTest::newRow("line breaks quoted") << QStringList{"a\nb", "c\rd"} << "\"a\nb\",\"c\rd\"\r\n"
                                        << "\"a\nb\"\t\"c\rd\"\n";
    // Two empty cells come out as a lone separator and the line's end, without quotes, and thus
    // still count as two cells when read back.
    QTest::newRow("empty cells") << QStringList{"", ""} << ",\r\n"
                                 << "\t\n";
}

void TestStatistics::delimitedText() {
    QFETCH(QStringList, cells);
    QFETCH(QString, csv);
    QFETCH(QString, tsv);
    QCOMPARE(table_text::Line(cells, table_text::Format::Csv), csv);
    QCOMPARE(table_text::Line(cells, table_text::Format::Tsv), tsv);
}

void TestStatistics::figuresBesideTheRunsOwn() {
    QStringList shown;
    QStringList tips;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        // The order of the ids is the order of the expected values below, and the tips are checked
        // by their place in it: 2 is the type-token ratio, 4 the standardised one and 6 the
        // vocabulary. A field added in between shifts them all.
        for (const int id : {statistik::kEntriesEdit, statistik::kFormsEdit, statistik::kTypeTokenEdit,
                             statistik::kEntriesPerWordEdit, statistik::kStandardisedEdit, statistik::kMeanLengthEdit,
                             statistik::kVocabularyEdit, statistik::kRelationEdit}) {
            auto* field = findControl<QLineEdit>(window, id);
            QVERIFY(field);
            QVERIFY(field->isReadOnly());
            shown.append(field->text());
            tips.append(field->toolTip());
        }
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kContextsText, modal);
    // 8 rows, 11 words, 11 written forms but 10 when case folds ("Spielen" = "spielen"), 54 letters; the
    // standardised ratio of a text under 1000 words is its ratio; the run's own figures as ever.
    QCOMPARE(shown, (QStringList{"8", "11", "0,909", "0,727", "0,909", "4,9", "8", "72 %"}));
    for (const QString& tip : tips) {
        QVERIFY(!tip.isEmpty());
    }
    QVERIFY2(tips[2].contains(QStringLiteral("Wortformen")), qPrintable(tips[2])); // TTR counts forms, not entries
    QVERIFY2(tips[4].contains(QStringLiteral("1000")), qPrintable(tips[4]));
    QVERIFY2(tips[6].contains(QStringLiteral("Fragen")), qPrintable(tips[6])); // Wortschatz counts questions
}

void TestStatistics::linguistColumns() {
    QStringList sorts;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        QVERIFY(view);
        // Six columns are asked for: word, class, frequency, rank, share and number of forms.
        const QStringList rows = shownRows(view, 6);
        QCOMPARE(rows.size(), 8);
        // One of 11 words is 9,1 per cent. The rank is 2 because spielen alone, with 4 of 11 or
        // 36,4 per cent, is more frequent; the seven entries that occur once all share that rank.
        QCOMPARE(rows[0], QStringLiteral("allen|Verb|1|2|9,1|1"));
        QCOMPARE(rows[6], QStringLiteral("spielen|Verb|4|1|36,4|4")); // spielt, Spielen, spielte, spielen
        const auto entries = [view] { return shownRows(view, 1).join(u' '); };
        // Two clicks on each of the three added columns, so the list of results holds a pair per
        // column. Rank starts with the lowest number, the other two with the highest, and all
        // three begin with spielen.
        for (const int column : {3, 4, 5}) {
            clickHeading(view, column);
            sorts.append(entries());
            clickHeading(view, column);
            sorts.append(entries());
        }
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kContextsText, modal);
    // The seven entries that tie in each of these columns, in dictionary order, which has to
    // survive both directions. "allen" and "guen" are the proposals the run keeps for "alle" and
    // "gut"; they stand here as the table shows them.
    const QString tied = QStringLiteral("allen Anna dann guen Kinder Oft wir");
    QCOMPARE(sorts, (QStringList{"spielen " + tied, tied + " spielen",    // Rang: best first
                                 "spielen " + tied, tied + " spielen",    // Anteil: highest first
                                 "spielen " + tied, tied + " spielen"})); // Formen: most first
}

void TestStatistics::columnsShareTheWidthAsTheWindowGrows() {
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        QVERIFY(view);
        QHeaderView* header = view->horizontalHeader();
        const auto widths = [header] {
            QList<int> sizes;
            for (int column = 0; column < header->count(); ++column) {
                sizes.append(header->sectionSize(column));
            }
            return sizes;
        };
        const QList<int> opening = widths();
        QCOMPARE(opening.size(), 6);
        // At the opening size the table's own three columns stand as they always did, the new ones right of them,
        // the last reaching to the list's edge.
        QCOMPARE(opening.mid(0, 3), (QList<int>{250, 100, 90}));
        // The larger of the two widths is compared with the columns' total, which amounts to
        // saying that the columns together are at least as wide as the list shows. They may be
        // wider at the opening size, but must leave no empty strip at the right.
        QCOMPARE(header->length(), std::max(view->viewport()->width(), header->length()));
        window->resize(window->size() + QSize(900, 0));
        QTRY_COMPARE(header->length(), view->viewport()->width());
        const QList<int> grown = widths();
        for (int column = 0; column < 6; ++column) {
            QVERIFY2(grown[column] > opening[column], qPrintable(QString::number(column)));
        }
        // Compares the ratio of the first two columns before and after by cross-multiplication,
        // without division. Widths are whole pixels, and one pixel more or less in each changes
        // the products by at most 100 and 250, so the tolerance is their sum, 350.
        QVERIFY(qAbs(grown[0] * opening[1] - grown[1] * opening[0]) <= opening[0] + opening[1]); // shares kept
        window->resize(window->minimumSize());
        // The opening widths must return exactly. Widths worked out from the previous ones at each
        // resize would gather rounding errors and miss them.
        QTRY_COMPARE(widths(), opening);
        keyToFocus(window, Qt::Key_Escape);
    });
    runStatistics(kContextsText, modal);
}

// The three roads lead to the same window, so one test function runs them all and expects
// identical content each time.
void TestStatistics::contextsOpen_data() {
    QTest::addColumn<QString>("road");
    QTest::newRow("double-click on the row") << "double-click";
    QTest::newRow("the Belege button, Alt+B") << "button";
    QTest::newRow("the context menu") << "menu";
}

void TestStatistics::contextsOpen() {
    QFETCH(QString, road);
    QStringList heading;
    QStringList lines;
    QStringList headings;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics,
                [&](QWidget* window) {
                    QVERIFY(selectEntry(window, QStringLiteral("spielen")));
                    QTableView* view = wordList(window);
                    if (road == u"double-click") {
                        // selectEntry has already clicked the row, which is read back from the
                        // selection for the double-click on the same place.
                        const int row = view->selectionModel()->selectedRows().constFirst().row();
                        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                                           view->visualRect(view->model()->index(row, 0)).center());
                    } else if (road == u"button") {
                        keyToFocus(window, Qt::Key_B, Qt::AltModifier);
                    } else {
                        chooseFromContextMenu(view, QStringLiteral("Belege"));
                    }
                })
        .Expect(kContextsWindow,
                [&](QWidget* window) {
                    for (const int id : {belege::kEntryEdit, belege::kClassEdit, belege::kCountEdit}) {
                        auto* field = findControl<QLineEdit>(window, id);
                        QVERIFY(field);
                        heading.append(field->text());
                    }
                    auto* view = findControl<QTableView>(window, belege::kContextList);
                    QVERIFY(view);
                    // Read through the accessibility interface and compared with the shown cells a
                    // few lines on, so that the expected lines hold for both.
                    lines = accessibleRows(view);
                    QCOMPARE(focusName(window), QString::number(belege::kContextList));
                    QCOMPARE(view->selectionModel()->selectedRows().size(), 1); // the first line, for the keys
                    QCOMPARE(view->selectionModel()->selectedRows().constFirst().row(), 0);
                    headings = accessibleHeadings(view);
                    QCOMPARE(shownRows(view), lines);
                    // The word in bold, the lines in the fixed-width font so that the words line up.
                    const QModelIndex word = view->model()->index(0, 1);
                    QVERIFY(word.data(Qt::FontRole).value<QFont>().bold());
                    const QFontMetrics metrics(word.data(Qt::FontRole).value<QFont>());
                    // In a proportional font "i" is much narrower than "M". Equal widths therefore
                    // show that a fixed-width font is in use.
                    QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'M'));
                    // The mask removes the vertical part of the alignment, so the comparison holds
                    // whatever that part is. The left context is set to the right so that it ends
                    // directly before the word.
                    QCOMPARE(view->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                                 Qt::AlignHorizontal_Mask,
                             Qt::AlignRight);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    QCOMPARE(heading, (QStringList{"spielen", "Verb", "4"}));
    QCOMPARE(lines, kContextLines);
    QCOMPARE(headings, (QStringList{"Links", "Wort", "Rechts", "Zeile"}));
}

void TestStatistics::contextsSortCopyAndSave() {
    QStringList sorts;
    QString copied;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, openContextsOf(QStringLiteral("spielen")))
        .Expect(kContextsWindow, [&](QWidget* window) {
            auto* view = findControl<QTableView>(window, belege::kContextList);
            QVERIFY(view);
            sorts.append(shownWords(view).join(u' '));
            // Each heading is clicked twice, which gives seven orders with the one at opening. The
            // contexts sort by the word nearest to the entry: on the left that is dann, gut,
            // Kinder, Oft, on the right alle, Anna, gut, wir, regardless of case.
            for (const int column : {0, 1, 2}) {
                clickHeading(view, column);
                sorts.append(shownWords(view).join(u' '));
                clickHeading(view, column);
                sorts.append(shownWords(view).join(u' '));
            }
            // The last click left the right context in reverse, so the first two rows are spielen,
            // followed by wir, and spielt, followed by gut. Copy and file are expected in this
            // order, not in that of the text.
            clickRow(view, 0);
            clickRow(view, 1, Qt::ControlModifier);
            keyToFocus(window, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
        });
    queueSave(modal, folder.filePath(QStringLiteral("belege.tsv")), 0, kContextsWindow);
    modal.Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    QCOMPARE(sorts, (QStringList{
                        "spielt Spielen spielte spielen", // text order
                        "spielen Spielen spielt spielte", // left: dann, gut, Kinder, Oft
                        "spielte spielt Spielen spielen",
                        "Spielen spielen spielt spielte", // the word
                        "spielte spielt spielen Spielen",
                        "Spielen spielte spielt spielen", // right: alle, Anna, gut, wir
                        "spielen spielt spielte Spielen",
                    }));
    // The lines as the last sort shows them.
    QCOMPARE(copied, QStringLiteral("Links\tWort\tRechts\tZeile\n"
                                    "t. Spielen alle? Oft spielte Anna, dann \tspielen\t wir. \t2\n"
                                    "Kinder \tspielt\t gut. Spielen alle? Oft spielte Anna, da\t1\n"));
    const QByteArray saved = fileBytes(folder.filePath(QStringLiteral("belege.tsv")));
    // One heading and four context lines, each ended by a line feed. The line breaks of the text
    // must have become spaces, or the count would be higher.
    QCOMPARE(saved.count('\n'), 5);
    QVERIFY2(
        saved.startsWith("Links\tWort\tRechts\tZeile\nt. Spielen alle? Oft spielte Anna, dann \tspielen\t wir. \t2\n"),
        saved.constData());
}

void TestStatistics::contextsByFormLevelsAndLines() {
    QStringList forms;
    QStringList shown;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    HangGuard guard;
    ModalHelper modal;
    // Chooses row `index` of the drop-down list `id` as the keyboard does: focus by its label's mnemonic, then
    // arrow keys.
    const auto choose = [](QWidget* window, int id, int index) {
        auto* box = findControl<QComboBox>(window, id);
        QVERIFY(box);
        box->setFocus();
        // Home puts the choice on the first entry, so that the number of arrow presses equals the
        // index whatever was chosen before.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i) {
            QTest::keyClick(box, Qt::Key_Down);
        }
        QCOMPARE(box->currentIndex(), index);
    };
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, openContextsOf(QStringLiteral("spielen")))
        .Expect(kContextsWindow, [&](QWidget* window) {
            auto* view = findControl<QTableView>(window, belege::kContextList);
            auto* formList = findControl<QComboBox>(window, belege::kFormList);
            QVERIFY(view && formList);
            for (int i = 0; i < formList->count(); ++i) {
                forms.append(formList->itemText(i));
            }
            keyToFocus(window, Qt::Key_F, Qt::AltModifier);
            QCOMPARE(focusName(window), QString::number(belege::kFormList));
            // Index 3 is "spielt (1)", after "alle Formen (4)", "Spielen (1)" and "spielen (1)".
            // Forms that differ in case are listed apart, and the choice leaves a single context
            // line.
            choose(window, belege::kFormList, 3);
            shown.append(shownRows(view, 4).join(u'/'));
            choose(window, belege::kFormList, 0);
            // The line first, then the nearest word to the left: "spielt" alone on line 1, then dann, gut, Oft.
            keyToFocus(window, Qt::Key_R, Qt::AltModifier);
            QCOMPARE(focusName(window), QString::number(belege::kSortFirst));
            choose(window, belege::kSortFirst, 8);
            choose(window, belege::kSortSecond, 5);
            shown.append(shownWords(view).join(u' '));
            choose(window, belege::kSortFirst, 2); // the nearest word to the right: alle, Anna, gut, wir
            shown.append(shownWords(view).join(u' '));
            // The order now comes from the drop-down lists, so no heading may claim it with an
            // arrow.
            QVERIFY(!view->horizontalHeader()->isSortIndicatorShown());
        });
    queueSave(modal, folder.filePath(QStringLiteral("belege.tsv")), 0, kContextsWindow);
    modal.Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    QCOMPARE(forms, (QStringList{"alle Formen (4)", "Spielen (1)", "spielen (1)", "spielt (1)", "spielte (1)"}));
    QCOMPARE(shown, (QStringList{"Kinder |spielt| gut. Spielen alle? Oft spielte Anna, da|1",
                                 "spielt spielen Spielen spielte", "Spielen spielte spielt spielen"}));
    // The file holds the lines as shown, each with its line.
    const QByteArray saved = fileBytes(folder.filePath(QStringLiteral("belege.tsv")));
    QVERIFY2(saved.startsWith("Links\tWort\tRechts\tZeile\nKinder spielt gut. \tSpielen\t alle? Oft spielte Anna, "
                              "dann spielen wi\t2\n"),
             saved.constData());
}

void TestStatistics::collocatesSpanSortSaveAndSharedLines() {
    const QString collocatesWindow = dialogName(kollokationen::kTemplate);
    QStringList entries;
    QStringList shared;
    QStringList messages;
    bool greyed = false;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    HangGuard guard;
    ModalHelper modal;
    // Returns an action that double-clicks the row of the collocate. The name is captured by
    // value, since the parameter is gone when the action runs, while the rest is captured by
    // reference and lives as long as the test function.
    const auto openShared = [&](const QString& collocate) {
        return [&, collocate](QWidget* window) {
            auto* view = findControl<QTableView>(window, kollokationen::kList);
            QVERIFY(view);
            const int row = shownRows(view, 1).indexOf(collocate);
            QVERIFY(row >= 0);
            clickRow(view, row);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                               view->visualRect(view->model()->index(row, 0)).center());
        };
    };
    const auto readShared = [&](QWidget* window) {
        auto* view = findControl<QTableView>(window, belege::kContextList);
        QVERIFY(view);
        shared.append(shownWords(view).join(u' '));
        // findControl refuses a disabled control; the button is looked up by its id as its name.
        const auto* collocates = window->findChild<QPushButton*>(QString::number(belege::kCollocatesButton));
        // Written on each of the two visits, so the check at the end speaks for the second one. A
        // missing button leaves the flag false and fails that check as well.
        greyed = collocates != nullptr && !collocates->isEnabled();
        keyToFocus(window, Qt::Key_Escape);
    };
    const auto typeSpan = [](const QString& span) {
        return [span](QWidget* window) {
            auto* edit = findControl<QLineEdit>(window, kollokationen::kSpanEdit);
            QVERIFY(edit);
            edit->setFocus();
            // Selecting the old number first makes the typed digits replace it; otherwise they
            // would be added to it.
            edit->selectAll();
            QTest::keyClicks(edit, span);
            QTest::mouseClick(findControl<QPushButton>(window, kollokationen::kComputeButton), Qt::LeftButton);
        };
    };
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, openContextsOf(QStringLiteral("spielen")))
        .Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_K, Qt::AltModifier); })
        .Expect(collocatesWindow,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kollokationen::kList);
                    QVERIFY(view);
                    entries = shownRows(view, 5);
                    // openShared builds an action, which is called here on the spot because this
                    // step has first read the list.
                    openShared(QStringLiteral("Anna"))(window);
                })
        .Expect(kContextsWindow, readShared) // within 5 words of Anna: Spielen, spielte, spielen
        .Expect(collocatesWindow,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kollokationen::kList);
                    // The first choice sorts by the entry from A, the second reverses it, which
                    // brings wir, the last in the alphabet, to the top.
                    chooseFromContextMenu(view, QStringLiteral(u"Nach \u00BBEintrag\u00AB sortieren"));
                    chooseFromContextMenu(view, QStringLiteral(u"Nach \u00BBEintrag\u00AB sortieren"));
                    QCOMPARE(shownRows(view, 1).constFirst(), QStringLiteral("wir")); // reversed on the second
                    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 0);
                    // A span of 0 lies just below the permitted range and has to bring up the
                    // message. The window stays open afterwards, as the next step types a valid
                    // span into it.
                    typeSpan(QStringLiteral("0"))(window);
                })
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(collocatesWindow, typeSpan(QStringLiteral("1")))
        .Expect(collocatesWindow, openShared(QStringLiteral("Anna")))
        .Expect(kContextsWindow, readShared); // beside Anna: spielte only
    queueSave(modal, folder.filePath(QStringLiteral("kollokationen.tsv")), 0, collocatesWindow);
    modal.Expect(collocatesWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    // Span 5 reaches every other word of the 11, each once: [[1, 6], [0, 4]] for every collocate.
    QCOMPARE(entries.size(), 7);
    // Of the 11 words 4 are spielen and 7 others, all within the span. For allen that gives 1 and
    // 6 inside, 0 and 4 outside, and twice the sum of each count times the logarithm of count over
    // expectation is 0,960.
    QCOMPARE(entries.constFirst(), QStringLiteral("allen|Verb|1|1|0,960"));
    // Anna is the eighth word. Spielen, spielte and spielen are the fourth, seventh and tenth,
    // within 5 of it, while spielt as the second is 6 away. With a span of 1 only spielte,
    // directly before Anna, remains.
    QCOMPARE(shared, (QStringList{"Spielen spielte spielen", "spielte"}));
    QVERIFY(greyed); // no collocates of collocates' lines
    QCOMPARE(messages, QStringList{QStringLiteral("Die Spanne muss zwischen 1 und 50 W\u00F6rtern liegen.")});
    const QByteArray saved = fileBytes(folder.filePath(QStringLiteral("kollokationen.tsv")));
    // The file is saved with span 1, yet the figures equal those of span 5: each of the seven
    // other words stands directly beside a form of spielen. The list begins with allen again,
    // although it was reversed before the new computation.
    QVERIFY2(saved.startsWith("Eintrag\tWortart\tIn der Spanne\tGesamt\tLog-Likelihood\nallen\tVerb\t1\t1\t0,960\n"),
             saved.constData());
}

void TestStatistics::keywordsAgainstAReferenceText() {
    const QString keywordsWindow = dialogName(vergleich::kTemplate);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString reference = writeFixture(folder, QStringLiteral("vergleich.txt"), "Anna spielt. Anna spielt.");
    QVERIFY(!reference.isEmpty());
    QStringList rows;
    QStringList fields;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, press(Qt::Key_V, Qt::AltModifier))
        .Expect(kFileDialogWindow, chooseFile(reference))
        .Expect(keywordsWindow, [&](QWidget* window) {
            for (const int id : {vergleich::kReferenceEdit, vergleich::kWordsEdit}) {
                const auto* field = findControl<QLineEdit>(window, id);
                QVERIFY(field);
                fields.append(field->text());
            }
            auto* view = findControl<QTableView>(window, vergleich::kList);
            QVERIFY(view);
            rows = shownRows(view, 6);
            // Also settles the order of the file saved next, whose first row must therefore be
            // spielen with 4 although it is last in the order at opening.
            clickHeading(view, 2); // "Hier": highest first
            QCOMPARE(shownRows(view, 1).constFirst(), QStringLiteral("spielen"));
        });
    queueSave(modal, folder.filePath(QStringLiteral("vergleich.csv")), 0, keywordsWindow);
    modal.Expect(keywordsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    QCOMPARE(fields, (QStringList{"vergleich.txt", "11 hier, 4 dort"}));
    // The reference's words are settled by this run's answers: "Anna" and "spielt" as here.
    QCOMPARE(rows.size(), 8);
    // Anna has 1 of 11 words here and 2 of 4 there. The log ratio is the base-2 logarithm of
    // (1/11)/(2/4), about -2,459, negative because the word is rarer here. The log-likelihood
    // 2,765 comes from all four counts: 1 and 2 for Anna, 10 and 2 for the other words.
    QCOMPARE(rows.constFirst(), QStringLiteral("Anna|Substantiv|1|2|2,765|-2,459"));
    // 4 of 11 against 2 of 4 is the least striking difference, 0,225, so this row comes last. The
    // remaining six entries, each found once here and not there, lie between the two.
    QCOMPARE(rows.constLast(), QStringLiteral("spielen|Verb|4|2|0,225|-0,459"));
    const QByteArray saved = fileBytes(folder.filePath(QStringLiteral("vergleich.csv")));
    QVERIFY2(saved.startsWith("Eintrag,Wortart,Hier,Dort,Log-Likelihood,Log-Ratio\r\nspielen,Verb,4,2,\"0,225\""),
             saved.constData());
}

void TestStatistics::corpusOfTwoFiles() {
    // The same words as kContextsText, divided into two files after the first sentence. The
    // figures for the whole are therefore those of the other tests, and just the division by file
    // is new.
    const corpus::Joined joined =
        corpus::Join({"Kinder spielt gut.", "Spielen alle? Oft spielte Anna,\ndann spielen wir."});
    QStringList headings;
    QString spielen;
    QStringList lines;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics,
                [&](QWidget* window) {
                    QTableView* view = wordList(window);
                    QVERIFY(view);
                    headings = accessibleHeadings(view);
                    // Six columns of the table's own and one for each of the two files. The last
                    // two cells of spielen, 1 and 3, have to add up to its frequency of 4.
                    const QStringList rows = shownRows(view, 8);
                    for (const QString& row : rows) {
                        if (row.startsWith(u"spielen|")) {
                            spielen = row;
                        }
                    }
                    openContextsOf(QStringLiteral("spielen"))(window);
                })
        .Expect(kContextsWindow,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, belege::kContextList);
                    QVERIFY(view);
                    for (int row = 0; row < view->model()->rowCount(); ++row) {
                        QStringList cells;
                        // Word, line and file. The column of the file is the fifth, which the list
                        // of a single text does not have.
                        for (const int column : {1, 3, 4}) {
                            cells.append(view->model()->index(row, column).data().toString());
                        }
                        lines.append(cells.join(u'|'));
                    }
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    EveryModalWindow enter(kNewWord, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    CStatistik statistik;
    statistik.m_strAnalyse = joined.text + "\n";
    // Parts and names describe the same files in the same order, so the two lists must be equally
    // long. runStatistics sets neither, which is why the window is run directly here.
    statistik.m_parts = joined.parts;
    statistik.m_fileNames = {"eins.txt", "zwei.txt"};
    statistik.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(headings.mid(6), (QStringList{"eins.txt", "zwei.txt"}));
    QCOMPARE(spielen, QStringLiteral("spielen|Verb|4|1|36,4|4|1|3"));
    // Each line names its file, and its line counts within that file.
    QCOMPARE(lines,
             (QStringList{"spielt|1|eins.txt", "Spielen|1|zwei.txt", "spielte|1|zwei.txt", "spielen|2|zwei.txt"}));
}

// Nine files: the ninth file's column is hidden until "Alle Dateien zeigen" in the list's context menu, which is
// offered with no row selected.
void TestStatistics::corpusFilesBeyondEightOnDemand() {
    // Each file holds Hund and a word of its own made of as many "x" as the file's number, so the
    // files differ from one another.
    std::vector<std::string> texts;
    std::vector<std::string> names;
    for (int file = 1; file <= 9; ++file) {
        texts.push_back("Hund " + std::string(static_cast<std::size_t>(file), 'x'));
        names.push_back("d" + std::to_string(file) + ".txt");
    }
    // The views point into the strings of "texts", so they are taken after the last string has
    // been added; a vector that grows moves its strings and would leave earlier views dangling.
    const corpus::Joined joined = corpus::Join(std::vector<std::string_view>(texts.begin(), texts.end()));
    // Columns 0 to 5 are the table's own and the files begin at 6, so the ninth file has column 14
    // and the eighth, the last one shown at first, column 13.
    const int ninth = 6 + 8;
    bool hiddenAtFirst = false;
    bool eighthShown = false;
    bool offered = false;
    bool shownAfter = false;
    QString ninthHeading;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage()).Expect(kStatistics, [&](QWidget* window) {
        QTableView* view = wordList(window);
        QVERIFY(view);
        view->clearSelection();
        hiddenAtFirst = view->isColumnHidden(ninth);
        eighthShown = !view->isColumnHidden(ninth - 1);
        ninthHeading = view->model()->headerData(ninth, Qt::Horizontal).toString();
        // Scheduled before the menu is requested: the signal below returns when the menu has
        // closed, so this callback has to run inside the menu's event loop, where it finds the
        // popup open.
        QTimer::singleShot(0, view, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) {
                // Compared with the "&" in place, so the mnemonic is part of what is checked.
                if (action->text() == QStringLiteral("Alle &Dateien zeigen")) {
                    offered = action->isEnabled();
                    action->trigger();
                }
            }
            menu->close();
        });
        emit view->customContextMenuRequested(view->viewport()->rect().center());
        // Besides not being hidden, the column must have a width, as one of zero pixels would
        // count as shown and still be invisible.
        shownAfter = !view->isColumnHidden(ninth) && view->horizontalHeader()->sectionSize(ninth) > 0;
        keyToFocus(window, Qt::Key_Escape);
    });
    EveryModalWindow enter(kNewWord, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    CStatistik statistik;
    statistik.m_strAnalyse = joined.text + "\n";
    statistik.m_parts = joined.parts;
    statistik.m_fileNames = names;
    statistik.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(ninthHeading, QStringLiteral("d9.txt"));
    QVERIFY(hiddenAtFirst);
    QVERIFY(eighthShown);
    QVERIFY(offered);
    QVERIFY(shownAfter);
}

void TestStatistics::keywordsAgainstASavedWordList() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved =
        writeFixture(folder, QStringLiteral("wortliste.tsv"),
                     "Wort\tWortart\tH\xC3\xA4ufigkeit\tRang\nspielen\tVerb\t2\t1\nHund\tSubstantiv\t2\t1\n");
    QVERIFY(!saved.isEmpty());
    QString words;
    QStringList rows;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, press(Qt::Key_V, Qt::AltModifier))
        .Expect(kFileDialogWindow, chooseFile(saved))
        .Expect(dialogName(vergleich::kTemplate), [&](QWidget* window) {
            const auto* wordsField = findControl<QLineEdit>(window, vergleich::kWordsEdit);
            const auto* view = findControl<QTableView>(window, vergleich::kList);
            QVERIFY(wordsField && view);
            words = wordsField->text();
            rows = shownRows(view, 4);
            keyToFocus(window, Qt::Key_Escape);
        });
    modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    // The saved rows stand for the reference as they are: 4 words there, none of them analysed.
    QCOMPARE(words, QStringLiteral("11 hier, 4 dort"));
    // The eight entries of the text and Hund, which occurs in the saved list alone and gets a 0
    // for this side. spielen is matched by word and class and stands in one row with both counts.
    QCOMPARE(rows.size(), 9);
    QVERIFY2(rows.contains(QStringLiteral("Hund|Substantiv|0|2")), qPrintable(rows.join(u'\n')));
    QVERIFY2(rows.contains(QStringLiteral("spielen|Verb|4|2")), qPrintable(rows.join(u'\n')));
}

void TestStatistics::contextsNeedARow() {
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_B, Qt::AltModifier); })
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kText, modal);
    QCOMPARE(messages, QStringList{QStringLiteral("Bitte einen Eintrag der Wortliste markieren.")});
}

void TestStatistics::contextsHelpOnF1() {
    QString caption;
    QString help;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, openContextsOf(QStringLiteral("spielen")))
        .Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_F1); })
        .Expect(QStringLiteral("HelpWindow"),
                [&](QWidget* window) {
                    // Caption and text are read before Return closes the window, since the widgets
                    // cannot be asked afterwards.
                    caption = window->windowTitle();
                    help = messageText(window);
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kContextsWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kContextsText, modal);
    QCOMPARE(caption, QStringLiteral("Hilfe \u2013 Belege"));
    // A few words the help must mention: the headings, the keys, saving and sorting by the context
    // menu. The full text is not compared, so it can be reworded without touching the test.
    for (const QString& word :
         {QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Strg+C"), QStringLiteral("Speichern"),
          QStringLiteral("Esc"), QStringLiteral(u"Nach \u00BBLinks\u00AB sortieren")}) {
        QVERIFY2(help.contains(word), qPrintable(word));
    }
}

void TestStatistics::histogramAsBarChart() {
    QString report;
    QString description;
    QString chartName;
    QStringList unnamed;
    bool chartAboveText = false;
    bool drawsBars = false;
    QSize grown;
    QSize before;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMessageWindow, closeMessage())
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_H, Qt::AltModifier); })
        .Expect(kMessageWindow,
                [&](QWidget* window) {
                    report = messageText(window);
                    auto* chart = window->findChild<BarChart*>(QStringLiteral("barChart"));
                    auto* text = window->findChild<QLabel*>(QStringLiteral("messageText"));
                    QVERIFY(chart && text);
                    chartName = accessibleName(chart);
                    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
                    QVERIFY(accessible);
                    QCOMPARE(accessible->role(), QAccessible::Graphic);
                    unnamed = unnamedAccessibles(window);
                    description = chart->accessibleDescription();
                    // The label may be nested in another widget, so its upper edge is converted
                    // into the window's coordinates before the comparison.
                    chartAboveText = chart->geometry().bottom() < text->mapTo(window, QPoint(0, 0)).y();
                    const QImage image = chart->grab().toImage();
                    const QRgb bar = chart->palette().color(QPalette::Highlight).rgb();
                    // One pixel in the palette's highlight colour is enough to show that bars were
                    // painted and not just an empty area. Both loops end at the first match, so
                    // the flag is not overwritten by a later pixel.
                    for (int y = 0; y < image.height() && !drawsBars; ++y) {
                        for (int x = 0; x < image.width() && !drawsBars; ++x) {
                            drawsBars = image.pixel(x, y) == bar;
                        }
                    }
                    before = chart->size();
                    window->resize(window->size() + QSize(160, 100));
                    QTRY_COMPARE(chart->size(), before + QSize(160, 100)); // the picture takes the room
                    grown = chart->size();
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    runStatistics(kText, modal);
    // The report stays exactly as it was; the picture comes beside it.
    QCOMPARE(report, QStringLiteral("Wortschatz-Histogramm:\n\n  3 Buchstaben   1mal\n  5 Buchstaben   4mal\n"
                                    "  6 Buchstaben   2mal\n"));
    QCOMPARE(chartName, QStringLiteral("Wortl\u00E4ngen als Balkendiagramm"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "))); // the size grip of the grown window too
    // Unlike the report, the description names the length 4 with 0 words: the chart leaves a gap
    // there, which a listener must learn of as well.
    QCOMPARE(description, QStringLiteral("Buchstaben 3: W\u00F6rter 1; Buchstaben 4: W\u00F6rter 0; "
                                         "Buchstaben 5: W\u00F6rter 4; Buchstaben 6: W\u00F6rter 2"));
    QVERIFY(chartAboveText);
    QVERIFY(drawsBars);
    QVERIFY(grown.width() > before.width());
}

// Steps are 1, 2 or 5 times a power of ten, and the smallest is taken that reaches the largest
// value in at most five steps. For 25 that is 5, as 25/5 is 5; 26 would need a sixth step and goes
// to 10. For 4000000 a step of 500000 would take eight, so it is 1000000. Even a largest value of
// 0 gives 1, so the step can be divided by.
void TestStatistics::chartScaleSteps() {
    const struct {
        std::uint64_t largest;
        std::uint64_t step;
    } cases[] = {{0, 1},   {1, 1},   {5, 1},   {6, 2},      {10, 2},     {11, 5},           {25, 5},
                 {26, 10}, {50, 10}, {51, 20}, {1000, 200}, {1001, 500}, {4000000, 1000000}};
    for (const auto& c : cases) {
        QCOMPARE(BarChart::ScaleStep(c.largest), c.step);
    }
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestStatistics, CTarnikApp>(argc, argv);
}

#include "tst_statistics.moc"
