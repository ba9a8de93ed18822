/*
 * Drives the main, word and statistics windows through their template ids and reads back what they
 * show. The functions that return an Action only build a lambda; a helper runs it later, while the
 * test sits blocked in the window's modal loop, so the lambdas copy their arguments, except
 * readMessage's list, which they fill for the test. A typical step puts the focus on a control,
 * sends keys to the focused widget and compares the result. A failed QVERIFY or QCOMPARE returns
 * only from the function or lambda it stands in, so the caller goes on.
 */
#include "ProgramWindows.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "WindowDriving.h"

// These are filled at start-up by a function call, so a global in another source file must not
// rely on them in its own initialiser.
const QString kMainWindow = dialogName(tarnik_dlg::kTemplate);
const QString kStatistics = dialogName(statistik::kTemplate);
const QString kNewWord = dialogName(dialog_neu::kTemplate);
const QString kSummaryHeading = QStringLiteral("Um Entscheidung wurde gebeten bei:\n");

namespace {
constexpr int kFigures[] = {statistik::kTextLengthEdit, statistik::kVocabularyEdit, statistik::kRelationEdit};
} // namespace

void typeIntoTextField(QWidget* window, const QString& text) {
    auto* field = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
    QVERIFY(field);
    // Mouse events of a scroll area go to its viewport, so the click is sent there; the focus
    // still lands on the field.
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    QCOMPARE(focusName(window), QString::number(tarnik_dlg::kTextEdit));
    typeText(window, text);
}

ModalHelper::Action typeAndPress(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [text, key, modifiers](QWidget* window) {
        waitActive(window);
        typeIntoTextField(window, text);
        keyToFocus(window, key, modifiers);
    };
}

ModalHelper::Action pasteAndAnalyse(const QString& text) {
    return [text](QWidget* window) {
        QApplication::clipboard()->setText(text);
        auto* field = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
        QVERIFY(field);
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        keyToFocus(window, Qt::Key_V, Qt::ControlModifier);
        // Lengths are enough to catch a paste that was cut short, and a failure prints two
        // numbers, not a long text.
        QCOMPARE(field->toPlainText().size(), text.size());
        keyToFocus(window, Qt::Key_S, Qt::AltModifier);
    };
}

ModalHelper::Action readMessage(QStringList& texts) {
    return [&texts](QWidget* window) {
        texts.append(messageText(window));
        keyToFocus(window, Qt::Key_Return);
    };
}

int checkedClass(QWidget* window) {
    int checked = -1;
    for (int id = dialog_neu::kFirstClassButton; id <= dialog_neu::kLastClassButton; ++id) {
        // Ids without a radio button are passed over, where findControl would record a failure.
        // When a second button is checked the search ends with -1, so a group with two choices
        // cannot be taken for a valid one.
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

ModalHelper::Action confirm() {
    return press(Qt::Key_Return);
}

ModalHelper::Action answerStem(const QString& stem) {
    return [stem](QWidget* window) {
        keyToFocus(window, Qt::Key_Tab);
        QCOMPARE(focusName(window), QString::number(dialog_neu::kStemEdit));
        // Selects the proposed stem, so that the first typed character replaces it; otherwise the
        // new text would be added to it.
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        typeText(window, stem);
        keyToFocus(window, Qt::Key_Return);
    };
}

ModalHelper::Action answerClass(Qt::Key letter, int classButton) {
    return [letter, classButton](QWidget* window) {
        waitActive(window);
        keyToFocus(window, letter, Qt::AltModifier);
        // The mnemonic clicks the button with a short delay, so the check is retried; an Enter
        // sent earlier could confirm the former class.
        QTRY_COMPARE(checkedClass(window), classButton);
        keyToFocus(window, Qt::Key_Return);
    };
}

ModalHelper::Action editThenEscape(const QString& stem, Qt::Key letter, int classButton) {
    return [=](QWidget* window) {
        keyToFocus(window, Qt::Key_Tab);
        keyToFocus(window, Qt::Key_A, Qt::ControlModifier);
        typeText(window, stem);
        auto* stemField = findControl<QLineEdit>(window, dialog_neu::kStemEdit);
        QVERIFY(stemField);
        QCOMPARE(stemField->text(), stem);
        // The Alt mnemonic below works only in the active window; the typing above needs just the
        // focus.
        waitActive(window);
        keyToFocus(window, letter, Qt::AltModifier);
        QTRY_COMPARE(checkedClass(window), classButton);
        keyToFocus(window, Qt::Key_Escape);
    };
}

void checkRequest(QWidget* window, const Request& request) {
    QCOMPARE(window->windowTitle(), QStringLiteral("Neues Wort"));
    auto* word = findControl<QLineEdit>(window, dialog_neu::kWordEdit);
    auto* stem = findControl<QLineEdit>(window, dialog_neu::kStemEdit);
    // findControl has already recorded which field is missing; this stops before a null pointer is
    // used.
    QVERIFY(word && stem);
    QCOMPARE(word->text(), request.word);
    QVERIFY(word->isReadOnly());
    QCOMPARE(stem->text(), request.stem);
    QCOMPARE(checkedClass(window), request.classButton);
    QCOMPARE(focusName(window), QString::number(dialog_neu::kOkButton));
}

QStringList shownRows(const QTableView* view, int columns) {
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Asking for 5 columns of a 3-column model gives 3 cells; asking for 1 gives the first
        // alone.
        for (int column = 0; column < std::min(columns, model->columnCount()); ++column) {
            cells.append(model->index(row, column).data(Qt::DisplayRole).toString());
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

QStringList accessibleRows(QTableView* view, int columns) {
    QStringList rows;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = accessible != nullptr ? accessible->tableInterface() : nullptr;
    // The marker row makes the caller's comparison fail with a reason.
    if (table == nullptr) {
        return {QStringLiteral("<no table interface>")};
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < std::min(columns, table->columnCount()); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            cells.append(cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>"));
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

QStringList accessibleHeadings(QTableView* view) {
    QStringList headings;
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view)->tableInterface();
    for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(0, column);
        // Headings are reached through the cells of row 0, so a column without a cell there gets
        // the marker text, as does a cell with two headers.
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

QStringList figures(QWidget* window) {
    QStringList texts;
    for (const int id : kFigures) {
        const auto* field = window->findChild<QLineEdit*>(QString::number(id));
        texts.append(field != nullptr ? field->text() : QStringLiteral("<missing>"));
    }
    return texts;
}

void figuresResistTyping(QWidget* window) {
    const QStringList before = figures(window);
    for (const int id : kFigures) {
        auto* field = findControl<QLineEdit>(window, id);
        QVERIFY(field);
        QVERIFY(field->isReadOnly());
        QTest::mouseClick(field, Qt::LeftButton);
        // A read-only field still takes the focus, which the Backspace below relies on.
        QCOMPARE(focusName(window), QString::number(id));
        QTest::keyClicks(field, QStringLiteral("9"));
        keyToFocus(window, Qt::Key_Backspace);
    }
    QCOMPARE(figures(window), before);
}

ModalHelper::Action checkStatisticsAndClose(const QStringList& rows, const QStringList& expectedFigures) {
    return [rows, expectedFigures](QWidget* window) {
        // The checks sit in a lambda of their own: a failed one leaves only that lambda, and the
        // Enter below still closes the window, so the blocked call returns.
        [&] {
            auto* view = findControl<QTableView>(window, statistik::kWordList);
            QVERIFY(view);
            QCOMPARE(shownRows(view), rows);
            QCOMPARE(accessibleRows(view), rows);
            QCOMPARE(figures(window), expectedFigures);
        }();
        keyToFocus(window, Qt::Key_Return);
    };
}
