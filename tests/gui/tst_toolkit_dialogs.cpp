/*
 * Tests dialogs built from numbered templates: their layout, tab order, accessible names, keyboard
 * commands, nesting, file drops and the exchange between variables and controls. Cases that need
 * key input queue a handler with ModalHelper and then call DoModal, which blocks until the handler
 * has closed the window. Cases that only inspect controls work inside onInit and call EndDialog
 * there, so DoModal returns without showing the window. As the window is gone after DoModal,
 * results are carried out in variables captured by reference and compared afterwards. ProbeDialog
 * gives the cases these hooks and records commands, help calls and dropped files.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtTest>

#include "FontScope.h"
#include "ModalHelper.h"
#include "WindowDriving.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "tst_toolkit.h"
#include "tst_toolkit_probe.h"

namespace {

// The text a control shows, with line breaks as '\n'.
QString shownText(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        return line->text();
    }
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(control)) {
        // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones, but
        // it separates paragraphs with U+2029, hence the replacement.
        return multi->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    // A missing control or one of another type gives an empty text, as the casts above accept a
    // null pointer.
    return {};
}

// Removes each "&", so it suits captions where the character only marks the mnemonic; a doubled
// "&&" would lose both.
QString withoutMnemonic(QString text) {
    return text.remove(u'&');
}

// Why `control` clips its text, or empty when the whole text fits.
QString clipping(const QWidget* control) {
    // An exact fit passes. A control named 1005 that needs 80 pixels and has 75 gives "1005 needs
    // 80 pixels, has 75", which the caller prints as the reason of the failure.
    const auto problem = [control](int needed, int has) {
        return needed <= has
                   ? QString()
                   : QStringLiteral("%1 needs %2 pixels, has %3").arg(control->objectName()).arg(needed).arg(has);
    };
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // The height is looked at only when the width fits, so the message names one dimension,
        // the width first.
        const QString across = problem(label->sizeHint().width(), label->width());
        return across.isEmpty() ? problem(label->sizeHint().height(), label->height()) : across;
    }
    // The size hint of these two includes the indicator beside the text, so it can be compared
    // with the control's size directly.
    if (qobject_cast<const QRadioButton*>(control) != nullptr || qobject_cast<const QCheckBox*>(control) != nullptr) {
        const QString across = problem(control->sizeHint().width(), control->width());
        return across.isEmpty() ? problem(control->sizeHint().height(), control->height()) : across;
    }
    // A push button's size hint includes the style's margins, so a button smaller than its hint
    // may still show its whole caption. The caption is therefore measured against the area the
    // style leaves for contents.
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // Styles may reserve room for a default frame around an auto-default button, which narrows
        // the contents. Without the feature set, the measured area could be too wide.
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The "&" is not drawn, so counting its width would report clipping where there is none.
        return problem(button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text())), contents.width());
    }
    // Controls such as edits and lists can scroll their contents and are not judged here.
    return {};
}

} // namespace

void TestToolkit::templatesLayOutWithoutClipping_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<int>("controls");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QFont>("font");
    // Taken before a case changes the application font, so the default rows really use the
    // default.
    const QFont standard = QApplication::font();
    QFont large = standard;
    large.setPixelSize(24);
    // The second argument is in points, unlike the pixel size of the large font. The other family
    // changes the proportions of the letters and not only their size.
    const QFont serif(QStringLiteral("DejaVu Serif"), 13);
    const struct {
        int id;
        const char16_t* caption;
        bool closeBox;
        // Counts the window's direct children without the size grip, which comes with a resizable
        // window and not with the template.
        int controls;
        bool resizable;
    } templates[] = {{102, u"Linguistik Tool", true, 12, false}, {129, u"Statistik", false, 35, true},
                     {130, u"Neues Wort", false, 19, false},     {131, u"Belege", true, 17, true},
                     {132, u"Kollokationen", true, 9, true},     {133, u"Vergleich", true, 8, true},
                     {134, u"Lexikon", true, 11, true}};
    // Seven templates at three fonts give 21 rows. The id in the row's name tells which template
    // failed.
    for (const auto& t : templates) {
        const QString caption = QString::fromUtf16(t.caption);
        QTest::addRow("%d at the default font", t.id)
            << t.id << caption << t.closeBox << t.controls << t.resizable << standard;
        QTest::addRow("%d at a large font", t.id)
            << t.id << caption << t.closeBox << t.controls << t.resizable << large;
        QTest::addRow("%d at a wide serif font", t.id)
            << t.id << caption << t.closeBox << t.controls << t.resizable << serif;
    }
}

void TestToolkit::templatesLayOutWithoutClipping() {
    QFETCH(int, templateId);
    QFETCH(QString, caption);
    QFETCH(bool, closeBox);
    QFETCH(int, controls);
    QFETCH(bool, resizable);
    QFETCH(QFont, font);
    // Stands before the dialog because the layout is computed from the font in force when the
    // window is built.
    const FontScope fontScope(font);
    ProbeDialog dialog(templateId);
    // A failed check inside the lambda returns from the lambda only, and DoModal would still give
    // IDOK. The flag, set after the last check, shows that the handler ran to its end.
    bool checked = false;
    dialog.onInit = [&] {
        dialog.EndDialog(IDOK); // takes effect after this handler, so the window is never shown
        const QDialog* window = dialog.Widget();
        QCOMPARE(window->windowTitle(), caption);
        // A resizable window opens at its smallest size, the template's.
        QCOMPARE(window->minimumSize(), window->size());
        // A window is fixed when its smallest and largest sizes are equal, so this must hold for
        // just the templates that are not resizable.
        QCOMPARE(window->minimumSize() == window->maximumSize(), !resizable);
        QCOMPARE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint), closeBox);
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), resizable);
        // Direct children only, since an edit or a table has inner widgets of its own, such as its
        // viewport, that are no controls of the template.
        QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        children.removeIf([](const QWidget* child) { return qobject_cast<const QSizeGrip*>(child) != nullptr; });
        QCOMPARE(children.size(), controls);
        for (const QWidget* child : children) {
            // The whole rectangle must lie inside the window, so a control cut off at an edge
            // fails even if its text would fit.
            QVERIFY2(window->rect().contains(child->geometry()), qPrintable(child->objectName()));
            const QString clipped = clipping(child);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        }
        checked = true;
    };
    QCOMPARE(dialog.DoModal(), IDOK);
    QVERIFY(checked);
    QVERIFY(dialog.Widget() == nullptr); // the window lives only while DoModal runs
}

void TestToolkit::layoutScalesWithFont() {
    // Builds the main window's template at one font size and returns two rectangles. They are
    // copied inside onInit because the widgets no longer exist once DoModal has returned.
    const auto measure = [](int pixelSize) {
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        const FontScope fontScope(font);
        ProbeDialog dialog(102);
        QRect window;
        QRect edit;
        dialog.onInit = [&] {
            dialog.EndDialog(IDOK);
            window = dialog.Widget()->rect();
            edit = dialog.GetDlgItem(1000)->geometry();
        };
        dialog.DoModal();
        return std::pair(window, edit);
    };
    const auto [smallWindow, smallEdit] = measure(12);
    const auto [largeWindow, largeEdit] = measure(24);
    // An empty rectangle would mean that onInit had not run, and the ratios below would then
    // divide by zero.
    QVERIFY(!smallWindow.isEmpty());
    const auto ratio = [](int large, int small) { return static_cast<double>(large) / small; };
    // Doubling the pixel size need not double the window exactly, since font metrics are rounded
    // to whole pixels. Ratios between 1.8 and 2.2 are accepted.
    QVERIFY2(std::abs(ratio(largeWindow.width(), smallWindow.width()) - 2.0) < 0.2, "width follows the font");
    QVERIFY2(std::abs(ratio(largeWindow.height(), smallWindow.height()) - 2.0) < 0.2, "height follows the font");
    QVERIFY(std::abs(ratio(largeEdit.width(), smallEdit.width()) - 2.0) < 0.2);
    // The edit keeps its place in the window: 5 units from the left of 392.
    QVERIFY(std::abs(ratio(largeEdit.x(), largeWindow.width()) - 5.0 / 392) < 0.01);
}

void TestToolkit::tabOrderAndNames_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QStringList>("focusOrder"); // the focus at opening, then after each Tab
    QTest::addColumn<QStringList>("names");      // "id=accessible name"
    // The list ends with the id it began with, so the last Tab also shows that the focus wraps
    // round. Twelve stops need twelve Tabs here. Control 1000 is a multi-line edit, and Tab has to
    // leave it for control 2 instead of inserting a tab character.
    QTest::newRow("102 main window") << 102 << QStringList{"1001", "1",    "1000", "2",    "1003", "1005", "1008",
                                                           "1009", "1010", "1013", "1011", "1012", "1001"}
                                     << QStringList{"1001=Laden",
                                                    "1=Statistik",
                                                    "1000=Text",
                                                    "2=Ende",
                                                    "1003=Entscheidungen merken",
                                                    QStringLiteral(u"1005=Lexikon laden\u2026"),
                                                    QStringLiteral(u"1008=Lexikon speichern\u2026"),
                                                    "1009=Grundwortschatz",
                                                    "1010=Wortschatz",
                                                    QStringLiteral(u"1013=Lexikon\u2026"),
                                                    "1011=Letzte Analyse",
                                                    "1012=In Gebrauch"};
    // The focus opens on "Ende", id 2, although id 1 exists. The figures are tab stops as well, so
    // they can be reached and read by keyboard. Names ending in a colon are those of fields
    // described by a caption.
    QTest::newRow("129 statistics") << 129
                                    << QStringList{"2",    "1002", "1004", "1",    "1006", "1007", "1020", "1010",
                                                   "1022", "1021", "1011", "1012", "1013", "1014", "1015", "1016",
                                                   "1024", "1025", "1026", "1017", "1030", "2"}
                                    << QStringList{"2=Ende",
                                                   "1002=Wortliste",
                                                   QStringLiteral(u"1004=Textl\u00E4nge:"),
                                                   "1=Histogramm",
                                                   "1006=Wortschatz:",
                                                   "1007=Relation:",
                                                   "1020=Gemerkt:",
                                                   "1010=Suchen",
                                                   "1022=Belege",
                                                   QStringLiteral(u"1021=Speichern\u2026"),
                                                   QStringLiteral(u"1011=Eintr\u00E4ge:"),
                                                   "1012=Wortformen:",
                                                   QStringLiteral(u"1013=Type-Token-Verh\u00E4ltnis:"),
                                                   QStringLiteral(u"1014=Mittlere Wortl\u00E4nge:"),
                                                   QStringLiteral(u"1015=Eintr\u00E4ge je Wort:"),
                                                   QStringLiteral(u"1016=Standardisiertes Type-Token-Verh\u00E4ltnis:"),
                                                   "1024=Aus dem Wortschatz:",
                                                   "1025=Eigene:",
                                                   "1026=Grundwortschatz:",
                                                   QStringLiteral(u"1017=Vergleichen\u2026"),
                                                   QStringLiteral(u"1030=Drucken\u2026")};
    // The three sort fields have names that tell them apart; "Sortieren" alone would leave a
    // screen reader user guessing which key is meant.
    QTest::newRow("131 contexts") << 131 << QStringList{"2",    "1101", "1102", "1103", "1104", "1105", "1106",
                                                        "1107", "1108", "1109", "1110", "1111", "2"}
                                  << QStringList{"2=Ende",
                                                 "1101=Belege",
                                                 "1102=Eintrag:",
                                                 "1103=Wortart:",
                                                 "1104=Belege:",
                                                 QStringLiteral(u"1105=Speichern\u2026"),
                                                 "1106=Form",
                                                 QStringLiteral(u"1107=Sortieren, 1. Schl\u00FCssel"),
                                                 QStringLiteral(u"1108=Sortieren, 2. Schl\u00FCssel"),
                                                 QStringLiteral(u"1109=Sortieren, 3. Schl\u00FCssel"),
                                                 QStringLiteral(u"1110=Kollokationen\u2026"),
                                                 QStringLiteral(u"1111=Drucken\u2026")};
    // Names are listed for more controls than the focus order has: radio buttons, the sentence and
    // the progress display are not reached by Tab here but still need a name.
    QTest::newRow("130 new word skips the radio buttons")
        << 130 << QStringList{"1", "1013", "1012", "1024", "1025", "1026", "1"}
        << QStringList{"1=OK",
                       "1013=Wortstamm:",
                       "1012=Wort:",
                       "1014=Sonstiges",
                       "1015=Substantiv",
                       QStringLiteral(u"1017=Abk\u00FCrzung"),
                       "1019=Artikel",
                       "1023=Herkunft des Vorschlags",
                       "1020=Satz",
                       "1021=Fortschritt",
                       "1022=Position im Text",
                       QStringLiteral(u"1024=Zur\u00FCck"),
                       QStringLiteral(u"1025=Rest \u00FCbernehmen"),
                       "1026=Analyse abbrechen"};
}

void TestToolkit::tabOrderAndNames() {
    QFETCH(int, templateId);
    QFETCH(QStringList, focusOrder);
    QFETCH(QStringList, names);
    ProbeDialog dialog(templateId);
    QStringList seen;
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_%1").arg(templateId), [&](QWidget* window) {
        // The first entry is the focus at opening, before any key. The loop therefore starts at 1
        // and sends one Tab less than the list has entries.
        seen.append(focusName(window));
        for (qsizetype i = 1; i < focusOrder.size(); ++i) {
            keyToFocus(window, Qt::Key_Tab);
            seen.append(focusName(window));
        }
        for (const QString& entry : names) {
            // The entry is cut at "=", so an expected name must not contain that character itself.
            const QStringList parts = entry.split(u'=');
            QWidget* control = findControl<QWidget>(window, parts[0].toInt());
            QAccessibleInterface* accessible =
                control != nullptr ? QAccessible::queryAccessibleInterface(control) : nullptr;
            // A control that is missing or has no accessible interface yields an empty name, so
            // the comparison fails with the expected name in the message instead of following a
            // null pointer.
            QCOMPARE(accessible != nullptr ? accessible->text(QAccessible::Name) : QString(), parts[1]);
        }
        // A screen reader names every object of the window, the size grip of a resizable one too.
        const QStringList unnamed = unnamedAccessibles(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // Compared as a whole after the window has closed. A wrong focus thus does not stop the
    // handler before it has sent Escape.
    QCOMPARE(seen, focusOrder);
}

void TestToolkit::keyboardCommands_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("result");
    // The command ids in the order they arrive. They are checked apart from the result because a
    // command need not close the dialog.
    QTest::addColumn<QList<int>>("commands");
    QTest::newRow("130 Enter at the default OK") << 130 << QStringList{"Return"} << IDOK << QList<int>{1};
    QTest::newRow("130 Space on the focused OK") << 130 << QStringList{"Space"} << IDOK << QList<int>{1};
    // One Tab leads from OK to the stem field 1013. Enter in a single-line edit is passed on to
    // the default button, here id 1.
    QTest::newRow("130 Enter in the stem field gives the default")
        << 130 << QStringList{"Tab", "Return"} << IDOK << QList<int>{1};
    QTest::newRow("130 Escape cancels") << 130 << QStringList{"Escape"} << IDCANCEL << QList<int>{2};
    // Template 130 has no control with id 2, yet closing the window must send command 2, so the
    // cancel command cannot depend on a button being there.
    QTest::newRow("130 closing cancels without an id-2 control")
        << 130 << QStringList{"close"} << IDCANCEL << QList<int>{2};
    QTest::newRow("129 Enter on the focused default Ende") << 129 << QStringList{"Return"} << IDCANCEL << QList<int>{2};
    // Two Tabs go from "Ende" over the word list to the figure 1004, which hands Enter on to the
    // default button.
    QTest::newRow("129 Enter in a figure gives the default Ende")
        << 129 << QStringList{"Tab", "Tab", "Return"} << IDCANCEL << QList<int>{2};
    // The third Tab reaches "Histogramm", id 1. A focused button takes Enter for itself, ahead of
    // the default "Ende", so the result is IDOK and not IDCANCEL.
    QTest::newRow("129 Enter on the focused Histogramm gives its command")
        << 129 << QStringList{"Tab", "Tab", "Tab", "Return"} << IDOK << QList<int>{1};
    // Command 1001 leaves the window open, so Escape is needed to end the case and adds the 2 to
    // the list.
    QTest::newRow("102 Enter on the focused Laden gives its command")
        << 102 << QStringList{"Return", "Escape"} << IDCANCEL << QList<int>{1001, 2};
    // The mnemonics work while the focus is on another button, "Laden", and give the same command
    // as a click.
    QTest::newRow("102 Alt+S presses Statistik") << 102 << QStringList{"Alt+S"} << IDOK << QList<int>{1};
    QTest::newRow("102 Alt+E presses Ende") << 102 << QStringList{"Alt+E"} << IDCANCEL << QList<int>{2};
    QTest::newRow("102 close box cancels") << 102 << QStringList{"close"} << IDCANCEL << QList<int>{2};
}

void TestToolkit::keyboardCommands() {
    QFETCH(int, templateId);
    QFETCH(QStringList, keys);
    QFETCH(int, result);
    QFETCH(QList<int>, commands);
    ProbeDialog dialog(templateId);
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_%1").arg(templateId), [&](QWidget* window) { pressKeys(window, keys); });
    QCOMPARE(dialog.DoModal(), result);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // The exact list also catches a command sent twice for one key, which the result alone would
    // not show.
    QCOMPARE(dialog.commands, commands);
}

void TestToolkit::radioButtonsByMnemonicOnly() {
    ProbeDialog dialog(130);
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_130"), [&](QWidget* window) {
        auto* artikel = findControl<QRadioButton>(window, 1019);
        auto* substantiv = findControl<QRadioButton>(window, 1015);
        QVERIFY(artikel && substantiv);
        // The mnemonic is a letter inside the caption, the "r" of "Artikel". It has to check the
        // button and also move the focus to it.
        keyToFocus(window, Qt::Key_R, Qt::AltModifier);
        // Qt answers a mnemonic with an animated click that takes effect a moment after the key,
        // so the state is waited for and not read at once.
        QTRY_VERIFY(artikel->isChecked());
        QCOMPARE(focusName(window), QStringLiteral("1019"));
        keyToFocus(window, Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(substantiv->isChecked());
        QVERIFY(!artikel->isChecked()); // one class at a time
        QCOMPARE(focusName(window), QStringLiteral("1015"));
        keyToFocus(window, Qt::Key_Tab); // Tab leaves the group for the next tab stop, "Zurück"
        QCOMPARE(focusName(window), QStringLiteral("1024"));
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestToolkit::multiLineEditKeepsEnter() {
    ProbeDialog dialog(102);
    std::string text = "vorher";
    // The exchange runs in both directions through this one function: at opening it shows
    // "vorher", and UpdateData(true) later stores the edit's text in the variable.
    dialog.onExchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 1000, text); };
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_102"), [&](QWidget* window) {
        auto* edit = findControl<QPlainTextEdit>(window, 1000);
        QVERIFY(edit);
        QCOMPARE(edit->toPlainText(), QStringLiteral("vorher"));
        // Emptied first, so the text compared below consists only of what the keys produced.
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("ab"));
        // In a multi-line edit Enter must break the line. If it went to the default button, a
        // command would be recorded and the check below would fail.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("cd"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("ab\ncd"));
        QVERIFY(dialog.commands.isEmpty());
        // Stores the text while the window is still open, so the variable is filled before Escape
        // cancels the dialog.
        QVERIFY(dialog.UpdateData(true));
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // The edit holds a single line feed, but the stored text has 13 10: "ab\ncd" with five
    // characters comes back as six bytes.
    QCOMPARE(text, std::string("ab\r\ncd"));
    QCOMPARE(dialog.commands, QList<int>{2});
}

void TestToolkit::helpKeyReachesOnHelp() {
    ProbeDialog dialog(130);
    ModalHelper modal;
    modal.Expect(QStringLiteral("dialog_130"), [&](QWidget* window) {
        // The first F1 is pressed with the focus on the OK button, the one template 130 opens on.
        keyToFocus(window, Qt::Key_F1);
        keyToFocus(window, Qt::Key_Tab);
        QCOMPARE(focusName(window), QStringLiteral("1013"));
        keyToFocus(window, Qt::Key_F1); // also from inside an edit
        keyToFocus(window, Qt::Key_Escape);
    });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(dialog.helpCount, 2);
    // Help arrives as a command like the others, so each F1 must appear in the list once, ahead of
    // the cancel command from Escape.
    QCOMPARE(dialog.commands, (QList<int>{ID_HELP, ID_HELP, IDCANCEL}));
}

void TestToolkit::endDialogDuringInit() {
    ProbeDialog ended(130);
    bool sawWindow = false;
    ended.onInit = [&] {
        // During initialisation the window and its controls must already exist, since handlers
        // fill and read them there.
        sawWindow = ended.Widget() != nullptr && ended.GetDlgItem(1013) != nullptr;
        // Ending here must still deliver the given result through DoModal, although the window has
        // not been shown.
        ended.EndDialog(IDOK);
    };
    QCOMPARE(ended.DoModal(), IDOK);
    QVERIFY(sawWindow);

    ProbeDialog missing(999);
    // Announced before the call because QtTest matches messages as they are written. If the
    // warning did not come, the test would fail, so this line is a check too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dialog template 999 not found"));
    // The value -1 differs from IDOK and IDCANCEL, so a caller can tell a dialog that could not be
    // created from one the user closed.
    QCOMPARE(missing.DoModal(), -1);
    QVERIFY(!missing.UpdateData(true)); // no window, nothing to exchange
    // Asking for a control of a dialog without a window gives a null pointer instead of failing.
    QVERIFY(missing.GetDlgItem(1) == nullptr);
}

void TestToolkit::nestedDialogIsOwnedAndCentred() {
    ProbeDialog mainWindow(102);
    ProbeDialog child(130);
    int childResult = 0;
    // The two handlers run one inside the other. The first opens the child and stays in its
    // DoModal until the second has closed it; only then does the first send its own Escape.
    ModalHelper modal;
    modal
        .Expect(QStringLiteral("dialog_102"),
                [&](QWidget* window) {
                    const QRect screen = window->screen()->availableGeometry();
                    // Two pixels are allowed because halving odd sizes rounds.
                    QVERIFY((window->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
                    childResult = child.DoModal();
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(QStringLiteral("dialog_130"), [&](QWidget* window) {
            // The child was given no owner in the test, so the toolkit has to take the window open
            // at that moment as its parent.
            QCOMPARE(window->parentWidget(), mainWindow.Widget());
            QVERIFY(
                (window->frameGeometry().center() - mainWindow.Widget()->frameGeometry().center()).manhattanLength() <=
                2);
            // The owner takes no input while its child is open.
            auto* ende = findControl<QPushButton>(mainWindow.Widget(), 2);
            QVERIFY(ende);
            // Through the window system, where modality applies (a click sent to the widget would bypass it).
            QTest::mouseClick(mainWindow.Widget()->windowHandle(), Qt::LeftButton, {},
                              ende->mapTo(mainWindow.Widget(), ende->rect().center()));
            // Had the click reached "Ende", command 2 would have been recorded here.
            QVERIFY(mainWindow.commands.isEmpty());
            keyToFocus(window, Qt::Key_Escape);
        });
    QCOMPARE(mainWindow.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(childResult, IDCANCEL);
    // A single 2, from the main window's own Escape. The child's cancel command must not be passed
    // on to its owner.
    QCOMPARE(mainWindow.commands, QList<int>{2});
}

void TestToolkit::ddxText_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("id");
    // The variable's bytes before the exchange, the text the control then shows, and the bytes
    // read back. The last two columns differ from the first where line breaks are normalised.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("back");
    QTest::newRow("line edit: plain text")
        << 130 << 1013 << QByteArray("Haus") << QStringLiteral("Haus") << QByteArray("Haus");
    QTest::newRow("line edit: umlauts and sharp s")
        << 130 << 1013 << QByteArray("\xC4\xD6\xDC\xDF\xE4\xF6\xFC")
        << QStringLiteral(u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC") << QByteArray("\xC4\xD6\xDC\xDF\xE4\xF6\xFC");
    // Byte 80 is the euro sign and 9F a Y with diaeresis in Windows-1252. Byte 81 has no character
    // there and is carried as U+0081, so it still comes back unchanged.
    QTest::newRow("line edit: 0x80-0x9F bytes") << 130 << 1013 << QByteArray("\x80\x81\x9F")
                                                << QStringLiteral(u"\u20AC\u0081\u0178") << QByteArray("\x80\x81\x9F");
    QTest::newRow("line edit: empty") << 130 << 1013 << QByteArray() << QString() << QByteArray();
    // Read-only concerns the user's typing; the exchange must still fill the control and read it.
    QTest::newRow("read-only line edit") << 130 << 1012 << QByteArray("Wort") << QStringLiteral("Wort")
                                         << QByteArray("Wort");
    QTest::newRow("multi-line: 13 10 is one line break")
        << 102 << 1000 << QByteArray("a\r\nb") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    // The edit stores lines, not the bytes that ended them. Three bytes go in and four come back,
    // 13 10 taking the place of the lone 10.
    QTest::newRow("multi-line: a lone 10 comes back as 13 10")
        << 102 << 1000 << QByteArray("a\nb") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("multi-line: a lone 13 comes back as 13 10")
        << 102 << 1000 << QByteArray("a\rb") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
    // An edit that ends in a line break has an empty last line, which the exchange must not drop.
    QTest::newRow("multi-line: trailing line break kept")
        << 102 << 1000 << QByteArray("a\r\n") << QStringLiteral("a\n") << QByteArray("a\r\n");
    // toPlainText turns no-break spaces into spaces; the exchange must keep the byte.
    QTest::newRow("multi-line: no-break space survives")
        << 102 << 1000 << QByteArray("a\xA0z") << QStringLiteral(u"a\u00A0z") << QByteArray("a\xA0z");
}

void TestToolkit::ddxText() {
    QFETCH(int, templateId);
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QByteArray, back);
    ProbeDialog dialog(templateId);
    std::string value = bytes.toStdString();
    // The lambda captures the variable by reference, so the same storage is shown at opening,
    // overwritten below and filled again by the save.
    dialog.onExchange = [&](CDataExchange* pDX) { DDX_Text(pDX, id, value); };
    QString shownInWindow;
    bool saved = false;
    dialog.onInit = [&] { // the base initialisation has shown `value`
        // EndDialog only marks the dialog as finished. The window stays usable until this handler
        // has returned, so the control can still be read and saved.
        dialog.EndDialog(IDOK);
        shownInWindow = shownText(dialog.GetDlgItem(id));
        // Overwritten so that the value compared at the end must come from the control. Without
        // this, a save that did nothing would pass.
        value = "ersetzt";
        saved = dialog.UpdateData(true);
    };
    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(shownInWindow, shown);
    QVERIFY(saved);
    QCOMPARE(QByteArray::fromStdString(value), back);
}

void TestToolkit::ddxTextWithQString() {
    ProbeDialog dialog(102);
    // U+0100 and U+1F600 are not in Windows-1252, and the second takes two UTF-16 units. Any
    // detour through bytes of that code page would lose both.
    QString value = QStringLiteral(u"a\r\nb\u0100\U0001F600");
    dialog.onExchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 1000, value); };
    QString shown;
    dialog.onInit = [&] {
        dialog.EndDialog(IDOK);
        shown = shownText(dialog.GetDlgItem(1000));
        value.clear();
        dialog.UpdateData(true);
    };
    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(shown, QStringLiteral(u"a\nb\u0100\U0001F600"));
    // The stored text has 13 10 again, as with std::string, although the edit showed a single line
    // feed.
    QCOMPARE(value, QStringLiteral(u"a\r\nb\u0100\U0001F600")); // characters beyond Windows-1252 kept
}

void TestToolkit::droppedFilesReachTheDialog() {
    ProbeDialog dialog(102);
    // Called before the window exists, so the dialog has to remember the setting and apply it when
    // DoModal creates the window.
    dialog.DragAcceptFiles(true);
    bool editAccepted = false;
    dialog.onInit = [&] {
        dialog.EndDialog(IDOK);
        // The cast is unchecked and relies on control 1000 of template 102 being a multi-line
        // edit.
        auto* edit = static_cast<QPlainTextEdit*>(dialog.GetDlgItem(1000));
        QMimeData files;
        // One local file and one web address, to show that only the first is passed on to the
        // dialog.
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl(QStringLiteral("https://x.invalid/"))});
        // File managers offer the names as text too. An edit that handled the drop itself would
        // insert this text.
        files.setText(QStringLiteral("file:///tmp/a.txt"));
        const QPoint at = edit->viewport()->rect().center();
        // Sent to the viewport, because a drop over a scrolling edit is delivered to that inner
        // widget and not to the edit.
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->viewport(), &enter);
        // A drag that is not accepted on entry would not be followed by a drop in real use, so the
        // answer is kept and checked separately.
        editAccepted = enter.isAccepted();
        QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->viewport(), &drop);
        QVERIFY(edit->toPlainText().isEmpty()); // the edit did not insert the file's name
    };
    QCOMPARE(dialog.DoModal(), IDOK);
    QVERIFY(editAccepted);
    QCOMPARE(dialog.dropped, QStringList{QStringLiteral("/tmp/a.txt")}); // local files only
}

void TestToolkit::ddxInt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    // For refused input this is 7, the value the variable starts with: a failed conversion must
    // leave it untouched.
    QTest::addColumn<int>("expected");
    QTest::newRow("positive") << QStringLiteral("42") << true << 42;
    QTest::newRow("negative") << QStringLiteral("-17") << true << -17;
    QTest::newRow("blanks around") << QStringLiteral("  5 ") << true << 5;
    QTest::newRow("plus sign") << QStringLiteral("+3") << true << 3;
    // The two limits of a 32-bit integer must be accepted; the row with 2147483648 goes one beyond
    // the upper one.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << std::numeric_limits<int>::min();
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << std::numeric_limits<int>::max();
    QTest::newRow("empty is refused") << QString() << false << 7;
    QTest::newRow("letters after digits are refused") << QStringLiteral("12a") << false << 7;
    QTest::newRow("a sign alone is refused") << QStringLiteral("-") << false << 7;
    QTest::newRow("two signs are refused") << QStringLiteral("+-1") << false << 7;
    QTest::newRow("above 32 bits is refused") << QStringLiteral("2147483648") << false << 7;
    QTest::newRow("a decimal comma is refused") << QStringLiteral("1,5") << false << 7;
}

void TestToolkit::ddxInt() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    ProbeDialog dialog(130);
    std::int32_t value = 7;
    std::string after = "unver\xE4ndert";
    dialog.onExchange = [&](CDataExchange* pDX) {
        // The order matters: the number comes first, so that its failure can be seen to stop the
        // exchange before the second field.
        DDX_Text(pDX, 1013, value);
        DDX_Text(pDX, 1012, after); // skipped once an exchange failed
    };
    QString shownFirst;
    bool saved = false;
    QString focus;
    dialog.onInit = [&] {
        dialog.EndDialog(IDOK);
        // Read before the field is overwritten, to show that the exchange at opening wrote the
        // number 7 as text.
        shownFirst = shownText(dialog.GetDlgItem(1013));
        static_cast<QLineEdit*>(dialog.GetDlgItem(1013))->setText(typed);
        static_cast<QLineEdit*>(dialog.GetDlgItem(1012))->setText(QStringLiteral("neu"));
        // For refused input the message box opens inside this call and blocks it until the queued
        // handler presses Enter. The call then returns false.
        saved = dialog.UpdateData(true);
        focus = focusName(dialog.Widget());
    };
    QString message;
    ModalHelper modal;
    // Only refused input queues a handler. It must be queued before DoModal, because the box
    // appears while DoModal is still initialising the window.
    if (!valid) {
        modal.Expect(QStringLiteral("AfxMessageBox"), [&](QWidget* window) {
            message = messageText(window);
            keyToFocus(window, Qt::Key_Return);
        });
    }
    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(shownFirst, QStringLiteral("7"));
    QCOMPARE(saved, valid);
    QCOMPARE(value, expected);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    if (valid) {
        QCOMPARE(after, std::string("neu"));
    } else {
        QCOMPARE(message, QStringLiteral("Geben Sie eine ganze Zahl ein."));
        // After the message the focus has to be in the field at fault, so the user can correct the
        // number at once.
        QCOMPARE(focus, QStringLiteral("1013"));
        // The field held "neu", so the old value shows that the second exchange did not take
        // place.
        QCOMPARE(after, std::string("unver\xE4ndert"));
    }
}

void TestToolkit::ddxRadio_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("checked"); // index of the checked button after the exchange to the window, -1 none
    QTest::addColumn<int>("back");
    QTest::newRow("0 checks the first") << 0 << 0 << 0;
    QTest::newRow("2 checks the third") << 2 << 2 << 2;
    QTest::newRow("5 checks the last") << 5 << 5 << 5;
    // The value -1 stands for no selection in both directions: it clears the group, and a group
    // without a checked button is read back as -1.
    QTest::newRow("-1 unchecks all") << -1 << -1 << -1;
    // The group has six buttons, 0 to 5, so 6 is the first value outside it. The 6 itself is not
    // kept: reading back gives -1.
    QTest::newRow("past the group unchecks all") << 6 << -1 << -1;
}

void TestToolkit::ddxRadio() {
    QFETCH(int, value);
    QFETCH(int, checked);
    QFETCH(int, back);
    ProbeDialog dialog(130);
    std::int32_t member = 3;
    // Only the first button's id is given; the exchange has to find the rest of the group, up to
    // 1019, by itself.
    dialog.onExchange = [&](CDataExchange* pDX) { DDX_Radio(pDX, 1014, member); };
    QList<bool> states;
    dialog.onInit = [&] {
        dialog.EndDialog(IDOK);
        member = value;
        // At opening the exchange checked index 3, id 1017. The new value must therefore uncheck
        // that button as well as check its own, which matters most for -1 and 6.
        dialog.UpdateData(false); // from a window that shows 3
        for (int id = 1014; id <= 1019; ++id) {
            states.append(static_cast<QRadioButton*>(dialog.GetDlgItem(id))->isChecked());
        }
        // A value no button stands for, so the number compared at the end must have been read from
        // the window.
        member = 99;
        dialog.UpdateData(true);
    };
    QCOMPARE(dialog.DoModal(), IDOK);
    QList<bool> expected(6, false);
    if (checked >= 0) {
        // The index counts from id 1014: a value of 2 expects button 1016 checked and the other
        // five unchecked.
        expected[checked] = true;
    }
    QCOMPARE(states, expected);
    QCOMPARE(member, back);
}
