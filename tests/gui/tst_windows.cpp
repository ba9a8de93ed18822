/*
 * Drives the program's real windows with simulated keys and clicks and compares what they show
 * with fixed German texts and figures. A test first registers handlers for the windows it expects,
 * in the order they open, then blocks in CTarnikDlg::DoModal while those handlers run; a handler
 * has to close its window or press on to the next, or DoModal does not return. Handlers pass
 * results out through locals captured by reference, which the test compares once the dialog has
 * ended. RequestAnswers or EveryModalWindow deals with the word questions in between, and
 * HangGuard stands by for a window that nobody answers.
 */
#include "tst_windows.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include "EveryModalWindow.h"
#include "FontScope.h"
#include "HangGuard.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "RequestAnswers.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/CWinApp.h"
#include "toolkit/Constants.h"
#include "windows/Tarnik.h"
#include "windows/TarnikDlg.h"

namespace {

using dialog_neu::kAdjektivButton;
using dialog_neu::kArtikelButton;
using dialog_neu::kSonstigesButton;
using dialog_neu::kSubstantivButton;
using dialog_neu::kVerbButton;

// Confirms every "Neues Wort" window with Enter as soon as it is active, as a user holding Enter down does.
ModalHelper::Action holdingEnter() {
    // The action keeps no state, so one instance can serve any number of windows;
    // longSummaryKeepsButtonOnScreen runs it 3000 times.
    return [](QWidget* window) { keyToFocus(window, Qt::Key_Return); };
}

const QString kHelpWindow = QStringLiteral("HelpWindow");

// Records the histogram's text, checks that it is set in the system's fixed-width font so that its columns line
// up, and closes it.
ModalHelper::Action readHistogram(QStringList& texts) {
    // The list is captured by reference and filled later, while DoModal runs, so it has to outlive
    // the helper that holds this action. The tests declare it as a local ahead of their
    // ModalHelper.
    return [&texts](QWidget* window) {
        const auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
        QVERIFY(label);
        // Columns line up when every character is as wide as every other; fontconfig does not flag every
        // monospaced font as fixed-pitch (Noto Sans Mono), so the widths themselves are compared.
        const QFontMetrics metrics(label->font());
        // The sample mixes a wide capital, digits and the space that pads the columns. In a
        // proportional font the narrow 'i' differs from 'M', so the first comparison already
        // fails.
        for (const QChar c : QStringLiteral("M0 9B")) {
            QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u'i'));
        }
        QCOMPARE(label->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        readMessage(texts)(window);
    };
}

// Records a help window's caption and text ("caption|text"), checks what the user sees (the information icon, the
// whole text wrapped inside the window without any scroll bar) and what a screen reader reads, and closes it.
ModalHelper::Action readHelp(QStringList& texts) {
    return [&texts](QWidget* window) {
        // QVERIFY and QCOMPARE return from the function they stand in when they fail. Inside this
        // inner lambda a failed check skips just the remaining checks; the text is still recorded
        // and Enter still closes the window. Without it a failure would leave the help window
        // open, and the handler waiting for the list to grow would wait in vain.
        [&] {
            const auto* icon = window->findChild<QLabel*>(QStringLiteral("messageIcon"));
            QVERIFY(icon);
            // The expected icon is built from the window's own style at that style's message box
            // size, so the comparison holds under whichever style the test runs. Both sides become
            // QImage because QPixmap has no comparison of its contents.
            const int size = window->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, window);
            const QImage information =
                window->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, window).pixmap(size).toImage();
            QCOMPARE(icon->pixmap().toImage(), information);
            auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
            auto* scroll = window->findChild<QScrollArea*>();
            QVERIFY(label && scroll);
            QVERIFY(label->wordWrap());
            // A scroll bar whose maximum is 0 has nowhere to scroll to, which proves that the
            // whole text fits in both directions.
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a lower label would cut off its last lines.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            // frameGeometry includes the title bar and borders, so the caption has to be on the
            // screen as well.
            QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Dialog);
            QCOMPARE(accessible->text(QAccessible::Name), window->windowTitle());
            QCOMPARE(accessible->text(QAccessible::Description), messageText(window));
            QCOMPARE(accessibleName(label), messageText(window));
        }();
        // Recorded before Enter is sent, so a caller that sees the list grow may still find this
        // window open; helpOnF1InEveryWindow therefore waits until its own window is active before
        // it types on. The caption comes first because that test cuts it off at the first '|'.
        texts.append(window->windowTitle() + u'|' + messageText(window));
        keyToFocus(window, Qt::Key_Return);
    };
}

} // namespace

// Qt Test runs this after each test function and each data row. It keeps processing events until
// no top-level window is visible, so a window that is slow to close, or left over from a failed
// test, is reported here and not met by the next test's handlers.
void TestWindows::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

// Follows one text through the whole program: typing, the word questions, the summary, the
// statistics with two histograms, and back to the main window.
void TestWindows::oneAnalysisFromTextToTable() {
    const QString text = QStringLiteral("Der Hund l\u00E4uft. Die Katze spielt und der Hund bellt.");
    // A request names the word, the stem and class the window should propose, and the answer to
    // give. The answers differ on purpose, and the word list further down shows their effect:
    // "Katz" stays a noun because Escape drops the edit, "spielen" becomes a noun through Alt+U,
    // and "der", proposed as "d", is counted on "der/die/das" once its class is Artikel.
    const QList<Request> requests = {
        {"Der", "der/die/das", kArtikelButton, confirm()},
        {"Hund", "Hund", kSubstantivButton, confirm()},
        {QStringLiteral("l\u00E4uft"), QStringLiteral("l\u00E4ufen"), kVerbButton, answerStem("laufen")},
        // "Die" is counted on "der/die/das" without a question.
        {"Katze", "Katz", kSubstantivButton, editThenEscape("Kat", Qt::Key_V, kVerbButton)},
        {"spielt", "spielen", kVerbButton, answerClass(Qt::Key_U, kSubstantivButton)},
        {"und", "und", kSonstigesButton, confirm()},
        {"der", "d", kAdjektivButton, answerClass(Qt::Key_R, kArtikelButton)},
        // The second "Hund" is found as written.
        {"bellt", "bellen", kVerbButton, confirm()},
    };
    // Counted over all ten words, not over the stems: Der, Die, und, der have three letters; Hund
    // twice has four; läuft, Katze, bellt have five; spielt has six. 4 + 2 + 3 + 1 = 10, the text
    // length the statistics show.
    const QString histogram = QStringLiteral("Wortschatz-Histogramm:\n\n"
                                             "  3 Buchstaben   4mal\n"
                                             "  4 Buchstaben   2mal\n"
                                             "  5 Buchstaben   3mal\n"
                                             "  6 Buchstaben   1mal\n");
    QString summary;
    QStringList histograms;
    bool textKept = false;
    HangGuard guard;
    ModalHelper modal;

    // Runs only when DoModal below has shown the window. All the locals it refers to belong to the
    // test function, so they still exist then.
    modal.Expect(kMainWindow, [&](QWidget* window) {
        checkAccessibleNames(window, QStringLiteral("Linguistik Tool"),
                             {"1001=Laden", "1=Statistik", "1000=Text", "2=Ende"});
        QCOMPARE(focusName(window), QString::number(tarnik_dlg::kLoadButton));
        auto* field = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
        QVERIFY(field);
        // The focus starts on the load button, so the text field has to be clicked before typing.
        // The click goes to the viewport because that is the widget of a scroll area that receives
        // the mouse.
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        typeText(window, text);
        QCOMPARE(field->toPlainText(), text);
        keyToFocus(window, Qt::Key_S, Qt::AltModifier);
    });
    RequestAnswers answers(requests);
    modal
        .Expect(kMessageWindow,
                [&](QWidget* window) {
                    summary = messageText(window);
                    // The statistics window shows only after the summary.
                    QStringList open = visibleTopLevels();
                    // The order in which the top-level windows are listed is not part of the
                    // check. Sorting fixes it, and the expected list is therefore written in the
                    // sorted order of the names' values.
                    open.sort();
                    QCOMPARE(open, (QStringList{kMessageWindow, kMainWindow}));
                    auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
                    QVERIFY(label);
                    QCOMPARE(accessibleName(label), summary);
                    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
                    // This must come before buttons[0] is read: with no button at all the
                    // comparison fails and returns, so the index is never out of range.
                    QCOMPARE(buttons.size(), 1);
                    QCOMPARE(accessibleName(buttons[0]), QStringLiteral("OK"));
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(
            kStatistics,
            [&](QWidget* window) {
                checkAccessibleNames(window, QStringLiteral("Statistik"),
                                     {"2=Ende", "1=Histogramm", "1002=Wortliste",
                                      QStringLiteral("1004=Textl\u00E4nge:"), "1006=Wortschatz:", "1007=Relation:"});
                QCOMPARE(focusName(window), QString::number(statistik::kEndButton));
                auto* view = findControl<QTableView>(window, statistik::kWordList);
                QVERIFY(view);
                // Seven rows whose counts add up to the ten words: 1 + 3 + 2 + 1 + 1 + 1 + 1.
                // "der/die/das" has 3 from Der, Die and der.
                const QStringList rows = {
                    "bellen|Verb|1", "der/die/das|Artikel|3", "Hund|Substantiv|2", "Katz|Substantiv|1",
                    "laufen|Verb|1", "spielen|Substantiv|1",  "und|Sonstiges|1",
                };
                QCOMPARE(shownRows(view), rows);
                QCOMPARE(accessibleRows(view), rows);
                // The table's own three columns first, the linguist's to their right.
                QCOMPARE(accessibleHeadings(view), (QStringList{"Wort", "Wortart", QStringLiteral("H\u00E4ufigkeit"),
                                                                "Rang", "Anteil", "Formen"}));
                // Wortschatz counts the requests (8), more than the rows (7).
                QCOMPARE(figures(window), (QStringList{"10", "8", "80 %"}));

                // The histogram opens and is read while this handler is still running, which is
                // why its two expectations are listed after the one for the statistics window.
                // QTRY_COMPARE keeps processing events until the text has been recorded. The key
                // and the click are tried one after the other, and the statistics window must
                // survive both.
                keyToFocus(window, Qt::Key_H, Qt::AltModifier);
                QTRY_COMPARE(histograms.size(), 1);
                QVERIFY(window->isVisible());
                auto* histogramButton = findControl<QPushButton>(window, statistik::kHistogramButton);
                QVERIFY(histogramButton);
                QTest::mouseClick(histogramButton, Qt::LeftButton);
                QTRY_COMPARE(histograms.size(), 2);
                QVERIFY(window->isVisible());

                figuresResistTyping(window);
                keyToFocus(window, Qt::Key_Return); // in a figure: the default button "&Ende"
            })
        .Expect(kMessageWindow, readHistogram(histograms))
        .Expect(kMessageWindow, readHistogram(histograms))
        .Expect(kMainWindow, [&](QWidget* window) {
            auto* field = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
            QVERIFY(field);
            // The result is only stored here and verified after DoModal. A QVERIFY at this point
            // would return on failure before the click on Ende, and the main window would stay
            // open.
            textKept = field->toPlainText() == text;
            auto* ende = findControl<QPushButton>(window, tarnik_dlg::kEndButton);
            QVERIFY(ende);
            QTest::mouseClick(ende, Qt::LeftButton);
        });

    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    // The return value alone would not show that a window failed to appear, so both helpers are
    // asked whether everything they were given has been used up.
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(answers.Finished(), qPrintable(answers.Account()));
    // The summary lists the words that led to a question, as written in the text and in its order,
    // with a separator after the last one too. "Die" and the second "Hund" are missing because
    // they were not asked about, which leaves 8 of 10 words.
    QCOMPARE(summary, kSummaryHeading + QStringLiteral("Der, Hund, l\u00E4uft, Katze, spielt, und, der, bellt, "));
    QCOMPARE(histograms, (QStringList{histogram, histogram}));
    QVERIFY(textKept);
}

void TestWindows::classLetterThenEnterAtOnce() {
    // A user typing Alt+V and Enter quickly: the keys must take effect in the order they were pressed, so the class
    // is chosen before Enter confirms (a click deferred by the button's press animation came after Enter).
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    RequestAnswers answers({{"Hund", "Hund", kSubstantivButton, [](QWidget* window) {
                                 waitActive(window);
                                 // The window proposes Substantiv. If Enter took effect before the
                                 // class letter, the table would show "Hund|Substantiv|1" and not
                                 // the "Hund|Verb|1" expected below. Nothing may be waited for
                                 // between the two keys, or the test would no longer cover quick
                                 // typing.
                                 keyToFocus(window, Qt::Key_V, Qt::AltModifier);
                                 keyToFocus(window, Qt::Key_Return);
                             }}});
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Verb|1"}, {"1", "1", "100 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(answers.Finished(), qPrintable(answers.Account()));
}

void TestWindows::emptyTextIsRefused() {
    QStringList open;
    QString message;
    HangGuard guard;
    ModalHelper modal;
    // Nothing is typed first, and neither a word question nor the statistics window is expected:
    // after the message the main window must come back at once.
    modal.Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow,
                [&](QWidget* window) {
                    message = messageText(window);
                    // Taken while the message is up, since the list would be different after
                    // Enter. The comparison waits until the dialog has ended.
                    open = visibleTopLevels();
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(message, QStringLiteral("Kein g\u00FCltiger Text."));
    open.sort();
    QCOMPARE(open, (QStringList{kMessageWindow, kMainWindow}));
}

// Text that is not empty but holds no word is accepted, unlike the empty field: the summary is its
// heading alone, and the table and the histogram have no entries.
void TestWindows::textWithoutWordsGivesEmptyResult() {
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("123 ..."), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, statistik::kWordList);
                    QVERIFY(view);
                    QCOMPARE(view->model()->rowCount(), 0);
                    // With no words there is nothing to divide by, and the relation is shown as "0
                    // %".
                    QCOMPARE(figures(window), (QStringList{"0", "0", "0 %"}));
                    keyToFocus(window, Qt::Key_H, Qt::AltModifier);
                    // The list already holds the summary from the window before, so the histogram
                    // makes it two.
                    QTRY_COMPARE(messages.size(), 2);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, (QStringList{kSummaryHeading, QStringLiteral("Wortschatz-Histogramm:\n\n")}));
}

void TestWindows::enterInTextFieldMakesNewLine() {
    QStringList messages;
    HangGuard guard;
    // The line break separates the two words.
    RequestAnswers answers(
        {{"Hund", "Hund", kSubstantivButton, confirm()}, {"Katze", "Katz", kSubstantivButton, confirm()}});
    ModalHelper modal;
    modal
        .Expect(kMainWindow,
                [&](QWidget* window) {
                    auto* field = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
                    QVERIFY(field);
                    QTest::mouseClick(field->viewport(), Qt::LeftButton);
                    QTest::keyClicks(field, QStringLiteral("Hund"));
                    keyToFocus(window, Qt::Key_Return); // a new line, not the default "&Statistik"
                    QTest::keyClicks(field, QStringLiteral("Katze"));
                    QCOMPARE(field->toPlainText(), QStringLiteral("Hund\nKatze"));
                    // Had Enter pressed the default button, the analysis would have begun and
                    // another window would be the active modal one.
                    QCOMPARE(QApplication::activeModalWidget(), window);
                    keyToFocus(window, Qt::Key_S, Qt::AltModifier);
                })
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Substantiv|1", "Katz|Substantiv|1"}, {"2", "2", "100 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, Katze, ")});
}

void TestWindows::mainWindowEnds_data() {
    // The strings select the branch in mainWindowEnds. Its last branch closes the window for any
    // value it does not compare with, so a new row needs a branch of its own there.
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Alt+E") << "Alt+E";
    QTest::newRow("click on Ende") << "click";
    QTest::newRow("close box") << "close";
}

// There is unsaved text in the field each time, and all four ways out must end the dialog with
// IDCANCEL without asking about it. A question would be a window that no handler expects.
void TestWindows::mainWindowEnds() {
    QFETCH(QString, how);
    HangGuard guard(10000); // a question on the way out would block DoModal
    ModalHelper modal;
    modal.Expect(kMainWindow, [how](QWidget* window) {
        typeIntoTextField(window, QStringLiteral("Ein Text, der nicht gespeichert wird."));
        if (how == u"Escape") {
            keyToFocus(window, Qt::Key_Escape);
        } else if (how == u"Alt+E") {
            keyToFocus(window, Qt::Key_E, Qt::AltModifier);
        } else if (how == u"click") {
            auto* ende = findControl<QPushButton>(window, tarnik_dlg::kEndButton);
            QVERIFY(ende);
            QTest::mouseClick(ende, Qt::LeftButton);
        } else {
            // QWidget::close sends the window a close event, as the close box in the title bar
            // does.
            window->close();
        }
    });
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
}

void TestWindows::charactersOutsideWindows1252() {
    // An emoji and a Polish letter separate words without ending a sentence: "Katze" and "Spielt" are asked as
    // nouns in mid-sentence (at a sentence start they would be "Katze"/Adjektiv and "Spielt"/Verb).
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMainWindow,
                 typeAndPress(QStringLiteral("Hund\U0001F600Katze\u0141Spielt"), Qt::Key_S, Qt::AltModifier));
    RequestAnswers answers({
        {"Hund", "Hund", kSubstantivButton, confirm()},
        // The stem field refuses what Windows-1252 cannot hold, typed or pasted, instead of storing it as '?'.
        {"Katze", "Katz", kSubstantivButton,
         [](QWidget* window) {
             keyToFocus(window, Qt::Key_Tab);
             // Selects the proposed stem so that the typing replaces it.
             keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
             // Typed characters are judged one at a time: the Polish letter is dropped and the ä
             // after it is kept, giving "Katzä".
             typeText(window, QStringLiteral("Katz\u0141\u00E4"));
             // A paste is taken or refused as a whole. The euro sign exists in Windows-1252, but
             // the emoji beside it does not, so neither arrives and the stem stays "Katzä".
             QApplication::clipboard()->setText(QStringLiteral("\u20AC\U0001F600"));
             keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
             // This ligature is in Windows-1252 although it is outside Latin-1, so the paste is
             // accepted and the stem becomes "KatzäŒ". A filter that stopped at U+00FF would fail
             // here.
             QApplication::clipboard()->setText(QStringLiteral("\u0152"));
             keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
             auto* stem = findControl<QLineEdit>(window, dialog_neu::kStemEdit);
             QVERIFY(stem);
             QCOMPARE(stem->text(), QStringLiteral("Katz\u00E4\u0152"));
             keyToFocus(window, Qt::Key_Return);
         }},
        {"Spielt", "Spielt", kSubstantivButton, confirm()},
    });
    modal.Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                checkStatisticsAndClose(
                    {"Hund|Substantiv|1", QStringLiteral("Katz\u00E4\u0152|Substantiv|1"), "Spielt|Substantiv|1"},
                    {"3", "3", "100 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // The summary names the words as they stand in the text; the changed stem of "Katze" shows
    // only in the table.
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, Katze, Spielt, ")});
}

void TestWindows::wordLongerThanQtsDefaultLimitKeptWhole() {
    // A line edit holds 32,767 characters unless told otherwise; a proposal confirmed unchanged must file the word
    // under the whole stem, so that the second occurrence is found as written.
    const QString word = QStringLiteral("A") + QString(32767, u'b');
    QString rowText;
    HangGuard guard(120000);
    // Answers as many word windows as appear, outside the ordered list of the ModalHelper. How
    // many there were is checked afterwards through Count.
    EveryModalWindow holdEnter(kNewWord, holdingEnter());
    ModalHelper modal(120000);
    modal.Expect(kMainWindow, pasteAndAnalyse(word + u' ' + word))
        .Expect(kMessageWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); })
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, statistik::kWordList);
                    QVERIFY(view);
                    QCOMPARE(view->model()->rowCount(), 1);
                    rowText = view->model()->index(0, 0).data().toString();
                    QCOMPARE(figures(window), (QStringList{"2", "1", "50 %"}));
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // A shortened stem would not match the second occurrence, which would then be asked about as
    // well and make the count 2.
    QCOMPARE(holdEnter.Count(), 1);
    // The lengths are compared first because a failure then prints two numbers that show how much
    // was lost.
    QCOMPARE(rowText.size(), word.size());
    QVERIFY(rowText == word);
}

void TestWindows::desktopGroupsWindowsUnderTheLauncher() {
    // The desktop matches windows to the launcher by the desktop entry's file name.
    const QString name = QGuiApplication::desktopFileName();
    QCOMPARE(name, QStringLiteral("de.tarnik.LinguistikTool"));
    // The directory is joined to "/" as adjacent string literals at compile time, so the build has
    // to define TARNIK_DESKTOP_DIR as a quoted string.
    QVERIFY(QFile::exists(QStringLiteral(TARNIK_DESKTOP_DIR "/") + name + QStringLiteral(".desktop")));
}

void TestWindows::columnsGrowWithTheFont_data() {
    QTest::addColumn<int>("pixelSize"); // of the application's font; 0 keeps Qt's default
    QTest::newRow("default font keeps 250, 100 and 90 pixels") << 0;
    QTest::newRow("a larger desktop font clips nothing") << 24;
}

void TestWindows::columnsGrowWithTheFont() {
    QFETCH(int, pixelSize);
    QFont font = QApplication::font();
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    // Has to stand before the dialog is created, so that its windows are built and measured with
    // this font, and has to live until DoModal has returned.
    const FontScope fontScope(font);
    QList<int> widths;
    HangGuard guard;
    RequestAnswers answers({{"Hund", "Hund", kSubstantivButton, confirm()}});
    ModalHelper modal;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); })
        .Expect(kStatistics,
                [&](QWidget* window) {
                    // As in readHelp, the inner lambda confines a failed check, so the Enter after
                    // it still closes the window.
                    [&] {
                        auto* view = findControl<QTableView>(window, statistik::kWordList);
                        QVERIFY(view);
                        QCOMPARE(shownRows(view), QStringList{"Hund|Substantiv|1"});
                        const QHeaderView* header = view->horizontalHeader();
                        // Covers the table's own columns, Wort, Wortart and Häufigkeit. The widths
                        // are collected before each check so that they can be compared with the
                        // fixed numbers at the end.
                        for (int column = 0; column < 3; ++column) {
                            widths.append(header->sectionSize(column));
                            // QTableView overrides sizeHintForColumn as protected, while the base
                            // class has it public. The call through the base is virtual and still
                            // reaches the table's own version.
                            const int cells = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
                            QVERIFY2(header->sectionSize(column) >= std::max(header->sectionSizeHint(column), cells),
                                     qPrintable(QStringLiteral("column %1 clips its text").arg(column)));
                        }
                        // The table's own three columns fit; the linguist's columns stand right of them.
                        QVERIFY(header->sectionViewportPosition(2) + header->sectionSize(2) <=
                                view->viewport()->width());
                    }();
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // The exact widths hold for the default font alone; with the larger font it is enough that
    // nothing is clipped.
    if (pixelSize == 0) {
        QCOMPARE(widths, (QList<int>{250, 100, 90}));
    }
}

// The text is typed once, and the second Alt+S analyses what is still in the field. Two words with
// one question give 50 % in both runs. If the first run were remembered, the second request would
// stay unanswered and its relation would differ.
void TestWindows::secondAnalysisAsksAgain() {
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    // Nothing of the first run is remembered: the second asks the same again.
    RequestAnswers answers(
        {{"Hund", "Hund", kSubstantivButton, confirm()}, {"Hund", "Hund", kSubstantivButton, confirm()}});
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Substantiv|2"}, {"2", "1", "50 %"}))
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Substantiv|2"}, {"2", "1", "50 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    const QString summary = kSummaryHeading + QStringLiteral("Hund, ");
    QCOMPARE(messages, (QStringList{summary, summary}));
}

void TestWindows::longSummaryKeepsButtonOnScreen() {
    // Distinct lower-case words of letters no suffix rule knows, so every one is a request with itself as stem.
    constexpr int kWords = 3000;
    const QString letters = QStringLiteral("abcdfghklm");
    QStringList words;
    for (int i = 0; i < kWords; ++i) {
        QString word = QStringLiteral("x");
        // Writes i as four decimal digits, lowest first, with a letter for each digit: 0 gives
        // "xaaaa", 1234 gives "xfdcb" and 2999 gives "xmmmc". The digit count is fixed, so zeros
        // are written too, and the words stay distinct as long as kWords is at most 10,000.
        for (int n = i, digits = 0; digits < 4; n /= 10, ++digits) {
            word += letters[n % 10];
        }
        words.append(word);
    }
    QString expectedSummary = kSummaryHeading;
    for (const QString& word : words) {
        expectedSummary += word + QStringLiteral(", ");
    }

    QString summary;
    HangGuard guard(120000);
    EveryModalWindow holdEnter(kNewWord, holdingEnter());
    ModalHelper modal(120000);
    modal.Expect(kMainWindow, pasteAndAnalyse(words.join(u' ')))
        .Expect(kMessageWindow,
                [&](QWidget* window) {
                    summary = messageText(window);
                    const QRect screen = window->screen()->availableGeometry();
                    auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
                    QVERIFY(label);
                    // Makes sure the case is a hard one: with a short summary the checks on
                    // wrapping and scrolling below would say little.
                    QVERIFY2(label->fontMetrics().horizontalAdvance(summary) > 20 * screen.width(),
                             "the summary is one line of many screen widths");
                    QPushButton* ok = okButtonOnScreen(window);
                    QVERIFY(ok);
                    auto* scroll = window->findChild<QScrollArea*>();
                    QVERIFY(scroll);
                    // Wrapped at the message's width: it scrolls down, never across; the text is the summary as
                    // it is, without inserted line breaks (compared below).
                    QVERIFY(label->wordWrap());
                    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
                    // The text is higher than the area that shows it, so the button can stay on
                    // the screen only because the text scrolls.
                    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
                    QVERIFY(label->width() < screen.width());
                    QTest::mouseClick(ok, Qt::LeftButton);
                })
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, statistik::kWordList);
                    QVERIFY(view);
                    QCOMPARE(view->model()->rowCount(), kWords);
                    QCOMPARE(figures(window), (QStringList{QString::number(kWords), QString::number(kWords), "100 %"}));
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // One question per word: a word that had been taken for a form of another one would lower this
    // count and the row count above.
    QCOMPARE(holdEnter.Count(), kWords);
    QCOMPARE(summary, expectedSummary);
}

// The help windows open while the handler of the window below them is still running, so each is
// expected after the window it is called from. The recorded texts are in the order of the calls:
// two from the main window, then the word window, then the statistics.
void TestWindows::helpOnF1InEveryWindow() {
    QStringList help;
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal
        .Expect(kMainWindow,
                [&](QWidget* window) {
                    keyToFocus(window, Qt::Key_F1);
                    QTRY_COMPARE(help.size(), 1);
                    // The main window has to be active again after the help closes, or the next
                    // keys would not reach its focus widget.
                    waitActive(window);
                    typeIntoTextField(window, QStringLiteral("Hund"));
                    keyToFocus(window, Qt::Key_F1); // also from inside the text field
                    QTRY_COMPARE(help.size(), 2);
                    waitActive(window);
                    keyToFocus(window, Qt::Key_S, Qt::AltModifier);
                })
        .Expect(kHelpWindow, readHelp(help))
        .Expect(kHelpWindow, readHelp(help))
        .Expect(kNewWord,
                [&](QWidget* window) {
                    keyToFocus(window, Qt::Key_F1);
                    QTRY_COMPARE(help.size(), 3);
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kHelpWindow, readHelp(help))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    keyToFocus(window, Qt::Key_F1);
                    QTRY_COMPARE(help.size(), 4);
                    QVERIFY(window->isVisible());
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kHelpWindow, readHelp(help))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // Returns here if a help text is missing, which keeps the indexes 0 to 3 used below in range.
    QCOMPARE(help.size(), 4);
    QCOMPARE(help[0], help[1]);
    const QStringList captions = {QStringLiteral("Hilfe \u2013 Linguistik Tool"),
                                  QStringLiteral("Hilfe \u2013 Neues Wort"), QStringLiteral("Hilfe \u2013 Statistik")};
    // Starts at help[1] because the first two entries are both the main window's help and were
    // just found equal. So 0 is the main window, 1 the word window and 2 the statistics; the lists
    // of mentions below use the same offset.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QCOMPARE(help[i + 1].section(u'|', 0, 0), captions[i]);
    }
    // Each window explains itself in German: its own controls and keys.
    const QList<QStringList> mentions = {
        {"Statistik", "Laden", "Ende", "Eingabetaste"},
        {"Wortstamm", "Wortart", "Alt+R", "Esc", "Windows-1252", "Satz", "Frage", QStringLiteral("Zur\u00FCck"),
         "Alt+Z", QStringLiteral("Rest \u00FCbernehmen"), "Alt+T", "Analyse abbrechen", "Alt+B", "der/die/das"},
        {"Histogramm", "Relation", QStringLiteral("Textl\u00E4nge"), "Esc", QStringLiteral("Eintr\u00E4ge"),
         "Wortformen", "Type-Token", QStringLiteral("Wortl\u00E4nge"), "Belege", "Suchen", "Speichern",
         QStringLiteral(u"Nach \u00BBWort\u00AB sortieren")},
    };
    for (qsizetype i = 0; i < mentions.size(); ++i) {
        for (const QString& word : mentions[i]) {
            QVERIFY2(help[i + 1].contains(word), qPrintable(help[i + 1] + QStringLiteral(" lacks ") + word));
        }
    }
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, ")});
}

int main(int argc, char** argv) {
    // The tests run under the program's own application class and not a plain QApplication, and
    // the result of the run becomes the exit code.
    return RunTestsInApp<TestWindows, CTarnikApp>(argc, argv);
}
