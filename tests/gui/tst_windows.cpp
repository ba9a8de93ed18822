#include "tst_windows.h"

#include <functional>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "ModalHelper.h"
#include "TestApp.h"
#include "toolkit/CWinApp.h"
#include "toolkit/Constants.h"
#include "windows/Tarnik.h"
#include "windows/TarnikDlg.h"

namespace {

constexpr int kTextField = 1000;
constexpr int kEndeButton = 2;
constexpr int kWordField = 1012;
constexpr int kStemField = 1013;
constexpr int kSonstiges = 1014;
constexpr int kSubstantiv = 1015;
constexpr int kVerb = 1016;
constexpr int kAdjektiv = 1018;
constexpr int kArtikel = 1019;
constexpr int kHistogrammButton = 1;
constexpr int kWordList = 1002;
constexpr int kFigures[] = {1004, 1006, 1007};

const QString kMainWindow = QStringLiteral("dialog_102");
const QString kStatistics = QStringLiteral("dialog_129");
const QString kNewWord = QStringLiteral("dialog_130");
const QString kMessage = QStringLiteral("AfxMessageBox");
const QString kSummaryHeading = QStringLiteral("Um Entscheidung wurde gebeten bei:\n");

// Keeps a test from hanging on a window nobody answers: after `timeoutMs` it records a failure naming the open
// windows and keeps hiding modal windows, so the blocked DoModal returns.
class HangGuard {
public:
    explicit HangGuard(int timeoutMs = 30000) {
        m_timer.setInterval(timeoutMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!m_fired) {
                m_fired = true;
                m_timer.setInterval(100);
                QTest::qFail(qPrintable(QStringLiteral("unanswered window: ") + visibleTopLevels().join(u", ")),
                             __FILE__, __LINE__);
            }
            while (QWidget* modal = QApplication::activeModalWidget()) {
                modal->hide();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    bool m_fired = false;
};

// Confirms every "Neues Wort" window with Enter as soon as it is active, as a user holding Enter down does.
class ConfirmEveryRequest {
public:
    ConfirmEveryRequest() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* active = QApplication::activeModalWidget();
            if (active != nullptr && active->isVisible() && active->objectName() == kNewWord && active != m_last) {
                m_last = active;
                ++m_count;
                keyToFocus(active, Qt::Key_Return);
            }
        });
        m_timer.start();
    }

    int Count() const { return m_count; }

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_count = 0;
};

QString focusName(const QWidget* window) {
    return window->focusWidget() != nullptr ? window->focusWidget()->objectName() : QString();
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<no accessible>");
}

// Compares the window's accessible name with `title` and each control's with its entry "id=name" of `names`.
void checkAccessibleNames(QWidget* window, const QString& title, const QStringList& names) {
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(accessibleName(window), title);
    for (const QString& entry : names) {
        const QStringList parts = entry.split(u'=');
        QCOMPARE(parts[0] + u'=' + accessibleName(window->findChild<QWidget*>(parts[0])), entry);
    }
}

// Types `text` into the focused control: ASCII characters as key presses, every other character as an input method
// commits it (Qt Test's key presses carry only ASCII).
void typeText(QWidget* window, const QString& text) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.unicode() < 0x80) {
            QTest::keyClick(target, static_cast<char>(character.unicode()));
            continue;
        }
        const qsizetype length = character.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, length));
        QApplication::sendEvent(target, &commit);
        i += length - 1;
    }
}

// Clicks into the main window's text field and types `text` there.
void typeIntoTextField(QWidget* window, const QString& text) {
    auto* field = findControl<QPlainTextEdit>(window, kTextField);
    QVERIFY(field);
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    QCOMPARE(focusName(window), QString::number(kTextField));
    typeText(window, text);
}

// Makes `window` the active window again after a window it owned closed, as the desktop's window manager does (the
// offscreen platform has none), so that its mnemonics and shortcuts reach it.
void waitActive(QWidget* window) {
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

ModalHelper::Action typeAndPress(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [text, key, modifiers](QWidget* window) {
        waitActive(window);
        typeIntoTextField(window, text);
        keyToFocus(window, key, modifiers);
    };
}

// Pastes `text` into the main window's text field, as a user does with a text too long to type, and starts the
// statistics.
ModalHelper::Action pasteAndAnalyse(const QString& text) {
    return [text](QWidget* window) {
        QApplication::clipboard()->setText(text);
        auto* field = findControl<QPlainTextEdit>(window, kTextField);
        QVERIFY(field);
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->toPlainText().size(), text.size());
        keyToFocus(window, Qt::Key_S, Qt::AltModifier);
    };
}

ModalHelper::Action press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QWidget* window) {
        waitActive(window);
        keyToFocus(window, key, modifiers);
    };
}

// Records the message's text and closes it with Enter.
ModalHelper::Action readMessage(QStringList& texts) {
    return [&texts](QWidget* window) {
        texts.append(messageText(window));
        keyToFocus(window, Qt::Key_Return);
    };
}

// The id of the checked class button of a "Neues Wort" window; -1 when none or more than one is checked.
int checkedClass(QWidget* window) {
    int checked = -1;
    for (int id = kSonstiges; id <= kArtikel; ++id) {
        const auto* radio = window->findChild<QRadioButton*>(QString::number(id));
        if (radio != nullptr && radio->isChecked()) {
            if (checked != -1) {
                return -1;
            }
            checked = id;
        }
    }
    return checked;
}

// One "Neues Wort" window: what it must show, and how the user answers it.
struct Request {
    QString word;
    QString stem;
    int classButton;
    ModalHelper::Action answer;
};

ModalHelper::Action confirm() {
    return press(Qt::Key_Return);
}

// Tabs from OK to the stem field, replaces the stem by `stem` and confirms with Enter there.
ModalHelper::Action answerStem(const QString& stem) {
    return [stem](QWidget* window) {
        keyToFocus(window, Qt::Key_Tab);
        QCOMPARE(focusName(window), QString::number(kStemField));
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        typeText(window, stem);
        keyToFocus(window, Qt::Key_Return);
    };
}

// Chooses the class with Alt and its underlined letter, then confirms with Enter.
ModalHelper::Action answerClass(Qt::Key letter, int classButton) {
    return [letter, classButton](QWidget* window) {
        waitActive(window);
        keyToFocus(window, letter, Qt::AltModifier);
        QTRY_COMPARE(checkedClass(window), classButton);
        keyToFocus(window, Qt::Key_Return);
    };
}

// Edits stem and class, then leaves with Escape, which keeps the proposal.
ModalHelper::Action editThenEscape(const QString& stem, Qt::Key letter, int classButton) {
    return [=](QWidget* window) {
        keyToFocus(window, Qt::Key_Tab);
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        typeText(window, stem);
        auto* stemField = findControl<QLineEdit>(window, kStemField);
        QVERIFY(stemField);
        QCOMPARE(stemField->text(), stem);
        waitActive(window);
        keyToFocus(window, letter, Qt::AltModifier);
        QTRY_COMPARE(checkedClass(window), classButton);
        keyToFocus(window, Qt::Key_Escape);
    };
}

// Checks that a "Neues Wort" window shows `request`.
void checkRequest(QWidget* window, const Request& request) {
    QCOMPARE(window->windowTitle(), QStringLiteral("Neues Wort"));
    auto* word = findControl<QLineEdit>(window, kWordField);
    auto* stem = findControl<QLineEdit>(window, kStemField);
    QVERIFY(word && stem);
    QCOMPARE(word->text(), request.word);
    QVERIFY(word->isReadOnly());
    QCOMPARE(stem->text(), request.stem);
    QCOMPARE(checkedClass(window), request.classButton);
    QCOMPARE(focusName(window), QStringLiteral("1"));
}

// Answers the "Neues Wort" windows of a run, in order, each once: checks what it shows, then runs its answer. Unlike a
// chain of ModalHelper expectations, an answer may wait (for a mnemonic's click) without the next request being
// taken for the same window. A window beyond the list fails the test and is left with Escape.
class RequestAnswers {
public:
    explicit RequestAnswers(QList<Request> requests) : m_requests(std::move(requests)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    bool Finished() const { return m_answered == m_requests.size(); }
    QString Account() const {
        return QStringLiteral("answered %1 of %2 requests").arg(m_answered).arg(m_requests.size());
    }

private:
    void Poll() {
        QWidget* active = QApplication::activeModalWidget();
        if (active == nullptr || !active->isVisible() || active->objectName() != kNewWord || active == m_last) {
            return;
        }
        m_last = active;
        if (m_answered == m_requests.size()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected request: ") + Account()), __FILE__, __LINE__);
            keyToFocus(active, Qt::Key_Escape);
            return;
        }
        const Request& request = m_requests[m_answered++];
        checkRequest(active, request);
        if (QTest::currentTestFailed()) {
            keyToFocus(active, Qt::Key_Escape);
            return;
        }
        request.answer(active);
    }

    QList<Request> m_requests;
    qsizetype m_answered = 0;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// Every row of the list as "Wort|Wortart|Häufigkeit", read as the view displays it.
QStringList shownRows(const QTableView* view) {
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells.append(model->index(row, column).data(Qt::DisplayRole).toString());
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// The same rows as assistive technology reads them through the table interface.
QStringList accessibleRows(QTableView* view) {
    QStringList rows;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = accessible != nullptr ? accessible->tableInterface() : nullptr;
    if (table == nullptr) {
        return {QStringLiteral("<no table interface>")};
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            cells.append(cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>"));
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// The column headings as assistive technology announces them for the cells of the first row.
QStringList accessibleHeadings(QTableView* view) {
    QStringList headings;
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view)->tableInterface();
    for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(0, column);
        const QList<QAccessibleInterface*> headers = cell != nullptr && cell->tableCellInterface() != nullptr
                                                         ? cell->tableCellInterface()->columnHeaderCells()
                                                         : QList<QAccessibleInterface*>();
        headings.append(headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QStringLiteral("<none>"));
        for (QAccessibleInterface* header : headers) {
            // Qt hands out a new header cell per call, owned by the caller.
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        }
    }
    return headings;
}

// The texts of the three figures: "Textlänge:", "Wortschatz:", "Relation:".
QStringList figures(QWidget* window) {
    QStringList texts;
    for (const int id : kFigures) {
        const auto* field = window->findChild<QLineEdit*>(QString::number(id));
        texts.append(field != nullptr ? field->text() : QStringLiteral("<missing>"));
    }
    return texts;
}

// Clicks into each figure and types; none may change. Leaves the focus in the last figure.
void figuresResistTyping(QWidget* window) {
    const QStringList before = figures(window);
    for (const int id : kFigures) {
        auto* field = findControl<QLineEdit>(window, id);
        QVERIFY(field);
        QVERIFY(field->isReadOnly());
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(focusName(window), QString::number(id));
        QTest::keyClicks(field, QStringLiteral("9"));
        keyToFocus(window, Qt::Key_Backspace);
    }
    QCOMPARE(figures(window), before);
}

// Checks the statistics window's rows (display and accessibility) and figures, then closes it with Enter.
ModalHelper::Action checkStatisticsAndClose(const QStringList& rows, const QStringList& expectedFigures) {
    return [rows, expectedFigures](QWidget* window) {
        [&] {
            auto* view = findControl<QTableView>(window, kWordList);
            QVERIFY(view);
            QCOMPARE(shownRows(view), rows);
            QCOMPARE(accessibleRows(view), rows);
            QCOMPARE(figures(window), expectedFigures);
        }();
        keyToFocus(window, Qt::Key_Return);
    };
}

} // namespace

void TestWindows::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

void TestWindows::oneAnalysisFromTextToTable() {
    const QString text = QStringLiteral("Der Hund l\u00E4uft. Die Katze spielt und der Hund bellt.");
    const QList<Request> requests = {
        {"Der", "der/die/das", kArtikel, confirm()},
        {"Hund", "Hund", kSubstantiv, confirm()},
        {QStringLiteral("l\u00E4uft"), QStringLiteral("l\u00E4ufen"), kVerb, answerStem("laufen")},
        // "Die" is counted on "der/die/das" without a question.
        {"Katze", "Katz", kSubstantiv, editThenEscape("Kat", Qt::Key_V, kVerb)},
        {"spielt", "spielen", kVerb, answerClass(Qt::Key_U, kSubstantiv)},
        {"und", "und", kSonstiges, confirm()},
        {"der", "d", kAdjektiv, answerClass(Qt::Key_R, kArtikel)},
        // The second "Hund" is found as written.
        {"bellt", "bellen", kVerb, confirm()},
    };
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

    modal.Expect(kMainWindow, [&](QWidget* window) {
        checkAccessibleNames(window, QStringLiteral("Linguistik Tool"),
                             {"1001=Laden", "1=Statistik", "1000=Text", "2=Ende"});
        QCOMPARE(focusName(window), QStringLiteral("1001"));
        auto* field = findControl<QPlainTextEdit>(window, kTextField);
        QVERIFY(field);
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        typeText(window, text);
        QCOMPARE(field->toPlainText(), text);
        keyToFocus(window, Qt::Key_S, Qt::AltModifier);
    });
    RequestAnswers answers(requests);
    modal
        .Expect(kMessage,
                [&](QWidget* window) {
                    summary = messageText(window);
                    // The statistics window shows only after the summary.
                    QStringList open = visibleTopLevels();
                    open.sort();
                    QCOMPARE(open, (QStringList{kMessage, kMainWindow}));
                    auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
                    QVERIFY(label);
                    QCOMPARE(accessibleName(label), summary);
                    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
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
                QCOMPARE(focusName(window), QStringLiteral("2"));
                auto* view = findControl<QTableView>(window, kWordList);
                QVERIFY(view);
                const QStringList rows = {
                    "bellen|Verb|1", "der/die/das|Artikel|3", "Hund|Substantiv|2", "Katz|Substantiv|1",
                    "laufen|Verb|1", "spielen|Substantiv|1",  "und|Sonstiges|1",
                };
                QCOMPARE(shownRows(view), rows);
                QCOMPARE(accessibleRows(view), rows);
                QCOMPARE(accessibleHeadings(view), (QStringList{"Wort", "Wortart", QStringLiteral("H\u00E4ufigkeit")}));
                // Wortschatz counts the requests (8), more than the rows (7).
                QCOMPARE(figures(window), (QStringList{"10", "8", "80 %"}));

                keyToFocus(window, Qt::Key_H, Qt::AltModifier);
                QTRY_COMPARE(histograms.size(), 1);
                QVERIFY(window->isVisible());
                auto* histogramButton = findControl<QPushButton>(window, kHistogrammButton);
                QVERIFY(histogramButton);
                QTest::mouseClick(histogramButton, Qt::LeftButton);
                QTRY_COMPARE(histograms.size(), 2);
                QVERIFY(window->isVisible());

                figuresResistTyping(window);
                keyToFocus(window, Qt::Key_Return); // in a figure: the default button "&Ende"
            })
        .Expect(kMessage, readMessage(histograms))
        .Expect(kMessage, readMessage(histograms))
        .Expect(kMainWindow, [&](QWidget* window) {
            auto* field = findControl<QPlainTextEdit>(window, kTextField);
            QVERIFY(field);
            textKept = field->toPlainText() == text;
            auto* ende = findControl<QPushButton>(window, kEndeButton);
            QVERIFY(ende);
            QTest::mouseClick(ende, Qt::LeftButton);
        });

    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(answers.Finished(), qPrintable(answers.Account()));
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
    RequestAnswers answers({{"Hund", "Hund", kSubstantiv, [](QWidget* window) {
                                 waitActive(window);
                                 keyToFocus(window, Qt::Key_V, Qt::AltModifier);
                                 keyToFocus(window, Qt::Key_Return);
                             }}});
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessage, readMessage(messages))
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
    modal.Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessage,
                [&](QWidget* window) {
                    message = messageText(window);
                    open = visibleTopLevels();
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(message, QStringLiteral("Kein g\u00FCltiger Text."));
    open.sort();
    QCOMPARE(open, (QStringList{kMessage, kMainWindow}));
}

void TestWindows::textWithoutWordsGivesEmptyResult() {
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("123 ..."), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessage, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kWordList);
                    QVERIFY(view);
                    QCOMPARE(view->model()->rowCount(), 0);
                    QCOMPARE(figures(window), (QStringList{"0", "0", "0 %"}));
                    keyToFocus(window, Qt::Key_H, Qt::AltModifier);
                    QTRY_COMPARE(messages.size(), 2);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMessage, readMessage(messages))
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
    RequestAnswers answers({{"Hund", "Hund", kSubstantiv, confirm()}, {"Katze", "Katz", kSubstantiv, confirm()}});
    ModalHelper modal;
    modal
        .Expect(kMainWindow,
                [&](QWidget* window) {
                    auto* field = findControl<QPlainTextEdit>(window, kTextField);
                    QVERIFY(field);
                    QTest::mouseClick(field->viewport(), Qt::LeftButton);
                    QTest::keyClicks(field, QStringLiteral("Hund"));
                    keyToFocus(window, Qt::Key_Return); // a new line, not the default "&Statistik"
                    QTest::keyClicks(field, QStringLiteral("Katze"));
                    QCOMPARE(field->toPlainText(), QStringLiteral("Hund\nKatze"));
                    QCOMPARE(QApplication::activeModalWidget(), window);
                    keyToFocus(window, Qt::Key_S, Qt::AltModifier);
                })
        .Expect(kMessage, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Substantiv|1", "Katz|Substantiv|1"}, {"2", "2", "100 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, Katze, ")});
}

void TestWindows::mainWindowEnds_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Alt+E") << "Alt+E";
    QTest::newRow("click on Ende") << "click";
    QTest::newRow("close box") << "close";
}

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
            auto* ende = findControl<QPushButton>(window, kEndeButton);
            QVERIFY(ende);
            QTest::mouseClick(ende, Qt::LeftButton);
        } else {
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
        {"Hund", "Hund", kSubstantiv, confirm()},
        // The stem field refuses what Windows-1252 cannot hold, typed or pasted, instead of storing it as '?'.
        {"Katze", "Katz", kSubstantiv,
         [](QWidget* window) {
             keyToFocus(window, Qt::Key_Tab);
             keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
             typeText(window, QStringLiteral("Katz\u0141\u00E4"));
             QApplication::clipboard()->setText(QStringLiteral("\u20AC\U0001F600"));
             keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
             QApplication::clipboard()->setText(QStringLiteral("\u0152"));
             keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
             auto* stem = findControl<QLineEdit>(window, kStemField);
             QVERIFY(stem);
             QCOMPARE(stem->text(), QStringLiteral("Katz\u00E4\u0152"));
             keyToFocus(window, Qt::Key_Return);
         }},
        {"Spielt", "Spielt", kSubstantiv, confirm()},
    });
    modal.Expect(kMessage, readMessage(messages))
        .Expect(kStatistics,
                checkStatisticsAndClose(
                    {"Hund|Substantiv|1", QStringLiteral("Katz\u00E4\u0152|Substantiv|1"), "Spielt|Substantiv|1"},
                    {"3", "3", "100 %"}))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, Katze, Spielt, ")});
}

void TestWindows::wordLongerThanQtsDefaultLimitKeptWhole() {
    // A line edit holds 32,767 characters unless told otherwise; a proposal confirmed unchanged must file the word
    // under the whole stem, so that the second occurrence is found as written.
    const QString word = QStringLiteral("A") + QString(32767, u'b');
    QString rowText;
    HangGuard guard(120000);
    ConfirmEveryRequest holdEnter;
    ModalHelper modal(120000);
    modal.Expect(kMainWindow, pasteAndAnalyse(word + u' ' + word))
        .Expect(kMessage, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); })
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kWordList);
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
    QCOMPARE(holdEnter.Count(), 1);
    QCOMPARE(rowText.size(), word.size());
    QVERIFY(rowText == word);
}

void TestWindows::desktopGroupsWindowsUnderTheLauncher() {
    // The desktop matches windows to the launcher by the desktop entry's file name.
    const QString name = QGuiApplication::desktopFileName();
    QCOMPARE(name, QStringLiteral("de.tarnik.LinguistikTool"));
    QVERIFY(QFile::exists(QStringLiteral(TARNIK_DESKTOP_DIR "/") + name + QStringLiteral(".desktop")));
}

void TestWindows::secondAnalysisAsksAgain() {
    QStringList messages;
    HangGuard guard;
    ModalHelper modal;
    // Nothing of the first run is remembered: the second asks the same again.
    RequestAnswers answers({{"Hund", "Hund", kSubstantiv, confirm()}, {"Hund", "Hund", kSubstantiv, confirm()}});
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessage, readMessage(messages))
        .Expect(kStatistics, checkStatisticsAndClose({"Hund|Substantiv|2"}, {"2", "1", "50 %"}))
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessage, readMessage(messages))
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
    ConfirmEveryRequest holdEnter;
    ModalHelper modal(120000);
    modal.Expect(kMainWindow, pasteAndAnalyse(words.join(u' ')))
        .Expect(kMessage,
                [&](QWidget* window) {
                    summary = messageText(window);
                    const QRect screen = window->screen()->availableGeometry();
                    auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
                    QVERIFY(label);
                    QVERIFY2(label->sizeHint().width() > screen.width(), "the summary must not fit the screen");
                    QPushButton* ok = okButtonOnScreen(window);
                    QVERIFY(ok);
                    auto* scroll = window->findChild<QScrollArea*>();
                    QVERIFY(scroll);
                    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
                    QTest::mouseClick(ok, Qt::LeftButton);
                })
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kWordList);
                    QVERIFY(view);
                    QCOMPARE(view->model()->rowCount(), kWords);
                    QCOMPARE(figures(window), (QStringList{QString::number(kWords), QString::number(kWords), "100 %"}));
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(holdEnter.Count(), kWords);
    QCOMPARE(summary, expectedSummary);
}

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
                    waitActive(window);
                    typeIntoTextField(window, QStringLiteral("Hund"));
                    keyToFocus(window, Qt::Key_F1); // also from inside the text field
                    QTRY_COMPARE(help.size(), 2);
                    waitActive(window);
                    keyToFocus(window, Qt::Key_S, Qt::AltModifier);
                })
        .Expect(kMessage, readMessage(help))
        .Expect(kMessage, readMessage(help))
        .Expect(kNewWord,
                [&](QWidget* window) {
                    keyToFocus(window, Qt::Key_F1);
                    QTRY_COMPARE(help.size(), 3);
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMessage, readMessage(help))
        .Expect(kMessage, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    keyToFocus(window, Qt::Key_F1);
                    QTRY_COMPARE(help.size(), 4);
                    QVERIFY(window->isVisible());
                    keyToFocus(window, Qt::Key_Return);
                })
        .Expect(kMessage, readMessage(help))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    CTarnikDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(help.size(), 4);
    QCOMPARE(help[0], help[1]);
    // Each window explains itself in German: its own controls and keys.
    const QList<QStringList> mentions = {
        {"Statistik", "Laden", "Ende", "Eingabetaste"},
        {"Wortstamm", "Wortart", "Alt+R", "Esc", "Windows-1252"},
        {"Histogramm", "Relation", QStringLiteral("Textl\u00E4nge"), "Esc"},
    };
    for (qsizetype i = 0; i < mentions.size(); ++i) {
        for (const QString& word : mentions[i]) {
            QVERIFY2(help[i + 1].contains(word), qPrintable(help[i + 1] + QStringLiteral(" lacks ") + word));
        }
    }
    QCOMPARE(messages, QStringList{kSummaryHeading + QStringLiteral("Hund, ")});
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestWindows, CTarnikApp>(argc, argv);
}
