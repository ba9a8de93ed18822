/*
 * Drives the toolkit's message box, list control, file dialog and application object through real
 * windows. A modal call such as AfxMessageBox or DoModal returns only once its window has closed,
 * so a case first queues its checks with ModalHelper, then makes the call. The queued handler
 * looks at the open window and sends the key or click that closes it. After the call the case
 * compares the result and asks ModalHelper whether the handler finished. The list cases share a
 * generated row source and a dialog that binds the list through the data exchange, so one
 * CListCtrl can be examined before, during and after its window's life.
 */
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include "ModalHelper.h"
#include "WindowDriving.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/CFileDialog.h"
#include "toolkit/CListCtrl.h"
#include "toolkit/CWinApp.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/LongTextView.h"
#include "tst_toolkit.h"
#include "tst_toolkit_probe.h"

namespace {

// A vocabulary-like table of `rows` generated rows; counts how often a cell is asked for.
class CountingSource : public CListCtrl::RowSource {
public:
    // Counting from 100000 keeps the words equally long and lets a row be read off its word: row
    // 19999 holds "Wort119999" and the byte E4. That last byte is an umlaut in Windows-1252, so a
    // cell shown without conversion would not match.
    explicit CountingSource(int rows) {
        for (int i = 0; i < rows; ++i) {
            m_words.push_back("Wort" + std::to_string(100000 + i) + "\xE4");
        }
    }
    int RowCount() const override { return static_cast<int>(m_words.size()); }
    // The row must lie in 0 to RowCount() - 1, as nothing here checks it. The returned view points
    // into m_words and holds only until the next Add, which may reallocate the vector and move the
    // strings.
    std::string_view CellText(int row, int column) const override {
        ++m_cellReads;
        switch (column) {
        case 0:
            return m_words[static_cast<std::size_t>(row)];
        case 1:
            return "Substantiv";
        case 2:
            return "1";
        default:
            return {};
        }
    }
    // Changes the data without telling anyone; the list learns of the new row through Refresh.
    void Add(std::string word) { m_words.push_back(std::move(word)); }
    int CellReads() const { return m_cellReads; }

private:
    std::vector<std::string> m_words;
    // Mutable because CellText is const in the interface and still has to count.
    mutable int m_cellReads = 0;
};

// The statistics template with its word list bound to `list` and the three columns inserted.
class ListDialog : public ProbeDialog {
public:
    explicit ListDialog(CListCtrl& list) : ProbeDialog(129), m_list(list) {
        // Control 1002 is bound by the exchange rather than here, since the window does not exist
        // yet when the constructor runs.
        onExchange = [this](CDataExchange* pDX) { DDX_Control(pDX, 1002, m_list); };
    }

protected:
    bool OnInitDialog() override {
        // The base initialisation runs the data exchange, so the list is already bound to its
        // table when the columns go in.
        const bool focusFirst = ProbeDialog::OnInitDialog();
        m_list.InsertColumn(0, "Wort", LVCFMT_LEFT, 250, -1);
        m_list.InsertColumn(1, "Wortart", LVCFMT_LEFT, 100, -1);
        // The hex escape ends at the "u", which is no hex digit. A letter from a to f in that
        // place would be read as part of the escape.
        m_list.InsertColumn(2, "H\xE4ufigkeit", LVCFMT_RIGHT, 90, -1);
        return focusFirst;
    }

private:
    // Held by reference: the list must outlive the dialog, so the cases declare it first.
    CListCtrl& m_list;
};

// Reads through the model instead of the painted table, so rows scrolled out of sight can be
// checked too.
QString cell(const QTableView* view, int row, int column, int role = Qt::DisplayRole) {
    return view->model()->index(row, column).data(role).toString();
}

} // namespace

void TestToolkit::messageBoxIsAnAlert() {
    ModalHelper modal;
    modal.Expect(QStringLiteral("AfxMessageBox"), [](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("tst_toolkit"));
        // Three conversions in one text: the byte FC becomes a u umlaut, 13 10 becomes a single
        // line break, and "&" stays a visible character instead of marking a mnemonic.
        QCOMPARE(messageText(window), QStringLiteral(u"Kein g\u00FCltiger Text & Satz.\nZweite Zeile"));
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->objectName(), QStringLiteral("1"));
        QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
        QVERIFY(buttons[0]->hasFocus());

        // The accessible tree has to carry the whole message: the window as an alert named by its
        // title, the label by its full text, the button by its caption.
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(window);
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("tst_toolkit"));
        auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
        QVERIFY(label);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), messageText(window));
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons[0])->text(QAccessible::Name), QStringLiteral("OK"));
        // The closing key comes last. A failed check above returns from the lambda alone, not from
        // the test function, and this line is then not reached.
        keyToFocus(window, Qt::Key_Return);
    });
    QCOMPARE(AfxMessageBox("Kein g\xFCltiger Text & Satz.\r\nZweite Zeile"), IDOK);
    // Without this check a box that returned IDOK without running the handler would pass, its
    // checks silently left out.
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::messageBoxCloses_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Escape is expected to give IDOK as well, not IDCANCEL, because OK is the only button of the
    // box.
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestToolkit::messageBoxCloses() {
    QFETCH(int, key);
    ModalHelper modal;
    modal.Expect(QStringLiteral("AfxMessageBox"),
                 [key](QWidget* window) { keyToFocus(window, static_cast<Qt::Key>(key)); });
    QCOMPARE(AfxMessageBox("G\xFCltige Datei ausw\xE4hlen !"), IDOK);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::hugeMessageKeepsButtonOnScreen_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("scrollsDown");
    QTest::addColumn<bool>("scrollsAcross");
    QByteArray lines;
    for (int i = 0; i < 5000; ++i) {
        lines += "Zeile " + QByteArray::number(i) + "\r\n";
    }
    // The lines are short, "Zeile 4999" being the longest, so only their number exceeds the screen
    // and no horizontal scrolling is expected.
    QTest::newRow("5,000 lines") << lines << true << false;
    // A word wider than the screen cannot wrap: its line scrolls across.
    QTest::newRow("one word of 20,000 characters") << QByteArray(20000, 'w') << false << true;
    // A line of words wraps at the message's width and scrolls down, never across.
    QTest::newRow("one line of 2,500 words") << QByteArray("Wort, ").repeated(2500) << true << false;
    // Laid out in a label, a summary this long kept the window from coming up for minutes.
    QTest::newRow("one line of 200,000 words") << QByteArray("Wort, ").repeated(200000) << true << false;
    // Wrapped at word boundaries, a word this long took minutes to lay out; it wraps anywhere, and scrolls down.
    QTest::newRow("one word of 3,000,000 characters") << QByteArray(3000000, 'w') << true << false;
}

void TestToolkit::hugeMessageKeepsButtonOnScreen() {
    QFETCH(QByteArray, text);
    QFETCH(bool, scrollsDown);
    QFETCH(bool, scrollsAcross);
    ModalHelper modal;
    modal.Expect(QStringLiteral("AfxMessageBox"), [&](QWidget* window) {
        QPushButton* ok = okButtonOnScreen(window);
        QVERIFY(ok);
        // Searched by the base class, so the same check serves whichever scrolling widget the box
        // picks for a text of this size.
        auto* scroll = window->findChild<QAbstractScrollArea*>();
        QVERIFY(scroll);
        // Latin-1 is enough here because the rows hold ASCII only; bytes from 80 to 9F would read
        // differently in Windows-1252.
        QCOMPARE(messageText(window), QString::fromLatin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // A scroll bar's maximum is above 0 exactly when the contents exceed the view. Comparing
        // with the flag also fails a bar that scrolls where the row says it must not.
        QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrollsDown);
        QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, scrollsAcross);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QCOMPARE(AfxMessageBox(text.toStdString()), IDOK);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::longMessageCopiesTheGivenText() {
    // One short line, then a single line of 50000 * 6 = 300000 characters, which has to be broken
    // up for display.
    const QString text =
        QStringLiteral("Um Entscheidung wurde gebeten bei:\n") + QStringLiteral("Wort, ").repeated(50000);
    ModalHelper modal;
    modal.Expect(QStringLiteral("AfxMessageBox"), [&](QWidget* window) {
        auto* view = window->findChild<LongTextView*>(QStringLiteral("messageText"));
        QVERIFY(view);
        QCOMPARE(accessibleName(view), text);
        // Shown in lines of a reading width, each laid out on its own.
        QVERIFY(view->document()->blockCount() > 1000);
        // A block's length counts its closing separator, so 80 allows 79 characters of text.
        // 300000 characters then need at least 3798 blocks, well above the 1000 asked for.
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            QVERIFY2(block.length() <= 80, qPrintable(block.text()));
        }
        view->selectAll();
        view->copy();
        // The breaks put in for display must not reach the clipboard: the copy has the one line
        // break of the given text and no more.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        keyToFocus(window, Qt::Key_Return);
    });
    QCOMPARE(AfxMessageBox(text.toStdString()), IDOK);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::listShowsRowSource() {
    CountingSource source(20000);
    CListCtrl list;
    // A list with neither source nor window counts no rows instead of failing.
    QCOMPARE(list.GetItemCount(), 0);
    // Set before the window exists, so the list has to keep the source until the exchange binds it
    // to a table.
    list.SetRowSource(&source);
    ListDialog dialog(list);
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_129"), [&](QWidget* window) {
        auto* view = findControl<QTableView>(window, 1002);
        QVERIFY(view);
        QCOMPARE(list.Widget(), view);
        QCOMPARE(view->model()->rowCount(), 20000);
        QCOMPARE(view->model()->columnCount(), 3);
        QHeaderView* header = view->horizontalHeader();
        const QStringList headings = {view->model()->headerData(0, Qt::Horizontal).toString(),
                                      view->model()->headerData(1, Qt::Horizontal).toString(),
                                      view->model()->headerData(2, Qt::Horizontal).toString()};
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        QCOMPARE(headings, (QStringList{"Wort", "Wortart", QStringLiteral(u"H\u00E4ufigkeit")}));
        QCOMPARE((QList<int>{header->sectionSize(0), header->sectionSize(1), header->sectionSize(2)}),
                 (QList<int>{250, 100, 90}));
        // The role's value may also carry a vertical part; the mask leaves the horizontal one for
        // comparison.
        const auto alignment = [&](int column) {
            return Qt::Alignment(view->model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(0), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(alignment(2), Qt::Alignment(Qt::AlignRight));
        const auto headingAlignment =
            Qt::Alignment(view->model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
            Qt::AlignHorizontal_Mask;
        QCOMPARE(headingAlignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(cell(view, 19999, 0), QStringLiteral(u"Wort119999\u00E4"));
        // The model gives Unicode text, GetItemText the Windows-1252 bytes of the source.
        QCOMPARE(list.GetItemText(19999, 0), std::string("Wort119999\xE4"));
        // One past the last row. The source indexes its vector unchecked, so the list has to catch
        // this row itself and answer with an empty string.
        QCOMPARE(list.GetItemText(20000, 0), std::string());
        QVERIFY(view->verticalHeader()->isHidden());

        // The view asks for the rows it shows, not the whole table.
        QTRY_VERIFY(source.CellReads() > 0);
        // The whole table has 20000 * 3 = 60000 cells, so a view that read all of them would go
        // far beyond this limit. The reads made by the checks above are counted too.
        QVERIFY2(source.CellReads() < 3000, qPrintable(QString::number(source.CellReads())));

        // Every cell, the last included, is readable by assistive technology.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 20000);
        QAccessibleInterface* last = table->tableInterface()->cellAt(19999, 2);
        QVERIFY(last);
        QCOMPARE(last->text(QAccessible::Name), QStringLiteral("1"));

        source.Add("Zebra");
        // The source sends no signal of its own, so Refresh has to make the model report 20000 + 1
        // rows to the open view.
        list.Refresh();
        QCOMPARE(view->model()->rowCount(), 20001);
        QCOMPARE(list.GetItemCount(), 20001);
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY(list.Widget() == nullptr); // unbound when the window closed
    // The count comes from the row source, which stays set after the table is gone.
    QCOMPARE(list.GetItemCount(), 20001);
}

void TestToolkit::listIgnoresHeaderClicksAndSelectsRows() {
    CountingSource source(50);
    CListCtrl list;
    list.SetRowSource(&source);
    ListDialog dialog(list);
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_129"), [&](QWidget* window) {
        auto* view = findControl<QTableView>(window, 1002);
        QVERIFY(view);
        QHeaderView* header = view->horizontalHeader();
        // The words are generated in ascending order, so an ascending sort would leave this cell
        // unchanged; the check of the sort indicator covers that case.
        const QString first = cell(view, 0, 0);
        for (int column = 0; column < 3; ++column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        }
        QCOMPARE(cell(view, 0, 0), first);
        QVERIFY(!header->isSortIndicatorShown());
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty()); // a heading click selects no column

        // The rectangle is in viewport coordinates, the ones the clicks below use. The row has to
        // be in view for its centre to be a point that can be clicked.
        const auto rowCentre = [&](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
        QCOMPARE(view->selectionModel()->selectedRows().size(), 2);
        // Shift extends from the row clicked last, row 3, and keeps row 1, which was selected
        // separately.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(6));
        QCOMPARE(view->selectionModel()->selectedRows().size(), 5); // rows 1 and 3 to 6
        QVERIFY(dialog.commands.isEmpty());
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::fileDialog_data() {
    QTest::addColumn<QString>("typed"); // the name typed into the dialog, empty to cancel with Escape
    QTest::addColumn<bool>("create");
    QTest::addColumn<int>("result");
    QTest::newRow("an existing file") << QStringLiteral("text.txt") << true << IDOK;
    QTest::newRow("a missing file is accepted") << QStringLiteral("fehlt.txt") << false << IDOK;
    QTest::newRow("Escape cancels") << QString() << false << IDCANCEL;
}

void TestToolkit::fileDialog() {
    QFETCH(QString, typed);
    QFETCH(bool, create);
    QFETCH(int, result);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // With nothing typed this is no file's path, but that row leaves the handler early and expects
    // an empty result, so it goes unused.
    const QString path = QDir(folder.path()).filePath(typed);
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // OFN_FILEMUSTEXIST is not among the flags, which fits the row where a missing file is
    // accepted.
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    ModalHelper modal;
    modal.Expect(QStringLiteral("CFileDialog"), [&](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral(u"\u00D6ffnen")); // Qt's own dialog, in German
        const QStringList unnamed = unnamedAccessibles(window);          // its grips too, for a screen reader
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        // This is the object name Qt gives the name field inside its own QFileDialog; a native
        // dialog of the platform would have no such child.
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        if (typed.isEmpty()) {
            keyToFocus(window, Qt::Key_Escape);
            return;
        }
        name->setFocus();
        // The full path is typed, so the result does not depend on the folder the dialog opens in.
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QCOMPARE(dialog.DoModal(), result);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(dialog.GetPathName(), result == IDOK ? path : QString());
}

void TestToolkit::applicationSetup() {
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_toolkit"));
    QCOMPARE(QLocale().language(), QLocale::German);
    // Qt's German texts come from a package (qt6-translations-l10n); without it every standard text is English.
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    QVERIFY2(QFile::exists(translations), qPrintable(translations + QStringLiteral(" is missing")));
    // The file's existence alone does not show that a translator is installed; a translated
    // standard text does.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral(u"&R\u00FCckg\u00E4ngig"));
    const CWinApp app;
    const QIcon icon = app.LoadIcon(128);
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(64).isNull());
    // An id without an icon yields a null icon, which callers can test for.
    QVERIFY(app.LoadIcon(129).isNull());
}
