// The program's windows as they are laid out: every window on a screen of 1,600 x 1,000 pixels at twice the scale,
// labels clear of their fields, and the reason line of "Neues Wort" shown whole at three fonts.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "EveryModalWindow.h"
#include "FixtureFiles.h"
#include "FontScope.h"
#include "HangGuard.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/Windows1252.h"
#include "windows/BelegeIds.h"
#include "windows/KollokationenIds.h"
#include "windows/LexikonIds.h"
#include "windows/Statistik.h"
#include "windows/Tarnik.h"
#include "windows/TarnikDlg.h"
#include "windows/VergleichIds.h"

namespace {

// What is wrong with how `window` lies on its screen and how its labels stand beside their fields; empty when
// nothing is. A label's text must end at least a space's width before the field it names.
QStringList layoutFaults(QWidget* window) {
    QStringList faults;
    const QString name = window->windowTitle();
    // The available geometry leaves out areas the desktop reserves, such as a task bar, and the
    // frame geometry compared with it includes the title bar and borders. A window whose contents
    // would fit can therefore still be reported.
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry())) {
        faults.append(QStringLiteral("%1: %2x%3 at %4,%5 is not within the screen of %6x%7")
                          .arg(name)
                          .arg(window->frameGeometry().width())
                          .arg(window->frameGeometry().height())
                          .arg(window->frameGeometry().x())
                          .arg(window->frameGeometry().y())
                          .arg(screen.width())
                          .arg(screen.height()));
    }
    // Direct children only, because a child's geometry is given in its parent's coordinates and
    // just these can be compared with the window's own rectangle. Hidden controls are passed over.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !window->rect().contains(child->geometry())) {
            faults.append(QStringLiteral("%1: control %2 lies outside the window").arg(name, child->objectName()));
        }
    }
    for (const QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QWidget* field = label->buddy();
        // The gap is measured just where the field stands beside its label. A label without a
        // buddy, a field wholly below or above it (label bottom 25, field top 30) and a field
        // starting further left are skipped.
        if (field == nullptr || field->geometry().top() > label->geometry().bottom() ||
            field->geometry().bottom() < label->geometry().top() || field->x() < label->x()) {
            continue;
        }
        const QFontMetrics metrics(label->font());
        // The end of the text counts, not that of the label widget, which may be wider than its
        // text. The "&" marks the access key and is not drawn, so it must not add to the width.
        const int textEnd =
            label->x() + label->contentsRect().left() + metrics.horizontalAdvance(label->text().remove(u'&'));
        const int gap = field->x() - textEnd;
        // With the text ending at 60 and the field at 62 the gap is 2, a fault if a space is 4
        // pixels wide. Text running under the field gives a negative gap and is reported too.
        if (gap < metrics.horizontalAdvance(u' ')) {
            faults.append(QStringLiteral("%1: \"%2\" ends %3 px before its field").arg(name, label->text()).arg(gap));
        }
    }
    return faults;
}

// An action that records the layout faults of the window into `faults` and then runs `then` on it.
ModalHelper::Action checkLayout(QStringList& faults, ModalHelper::Action then) {
    // `faults` is held by reference and must outlive the action; `then` is copied. The layout is
    // read first, since `then` may close the window.
    return [&faults, then](QWidget* window) {
        faults += layoutFaults(window);
        then(window);
    };
}

// The reason line of a "Neues Wort" window, and whether it shows all of it: no part scrolled out of sight.
struct ReasonShown {
    QString text;
    // Starts as false, so a question that never appeared cannot pass as shown whole.
    bool whole = false;
};

ReasonShown reasonOf(QWidget* window) {
    const auto* field = window->findChild<QPlainTextEdit*>(QString::number(dialog_neu::kReasonEdit));
    if (field == nullptr) {
        return {QStringLiteral("<no reason field>"), false};
    }
    // A scroll bar maximum of 0 means there is nothing to scroll to in that direction. The height
    // test also rejects a field squeezed to one line of its font or less.
    const bool whole = field->verticalScrollBar()->maximum() == 0 && field->horizontalScrollBar()->maximum() == 0 &&
                       field->isVisible() && field->height() > field->fontMetrics().height();
    return {field->toPlainText(), whole};
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, so a window left open fails
    // the row that left it. The check is repeated for a while, as closing may need some turns of
    // the event loop.
    void cleanup() { QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", "))); }

    void everyWindowFitsTheScreen();
    void reasonShownWhole_data();
    void reasonShownWhole();
};

void TestLayout::everyWindowFitsTheScreen() {
    // Faults from both runs below gather here and are checked once at the end, so one bad window
    // does not hide the others.
    QStringList faults;
    QTemporaryDir folder;
    const QString reference = writeFixture(folder, QStringLiteral("vergleich.txt"), "Hund Katze\n");
    QVERIFY(!reference.isEmpty());
    HangGuard guard;
    {
        ModalHelper modal;
        // The steps are set up before DoModal, which blocks until the dialog closes. The main
        // window is expected twice because it becomes active again after the window opened by
        // Alt+X closes.
        modal.Expect(kMainWindow, checkLayout(faults, press(Qt::Key_X, Qt::AltModifier)))
            .Expect(dialogName(lexikon::kTemplate), checkLayout(faults, press(Qt::Key_Escape)))
            .Expect(kMainWindow, press(Qt::Key_Escape));
        CTarnikDlg dialog;
        dialog.DoModal();
        QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    }
    {
        ModalHelper modal;
        // The single word gives one question and one message before the statistics. Each window
        // opened from there returns to its owner when closed, so the owner is expected again
        // before the next step.
        modal.Expect(kNewWord, checkLayout(faults, press(Qt::Key_Return)))
            .Expect(kMessageWindow, checkLayout(faults, press(Qt::Key_Return)))
            .Expect(kStatistics, checkLayout(faults, press(Qt::Key_H, Qt::AltModifier)))
            .Expect(kMessageWindow, checkLayout(faults, press(Qt::Key_Return))) // the histogram with its chart
            .Expect(kStatistics,
                    [](QWidget* window) {
                        waitActive(window); // again after the histogram closed
                        auto* view = findControl<QTableView>(window, statistik::kWordList);
                        QVERIFY(view);
                        view->setFocus();
                        // The text has one word, so row 0 is "Hund"; it is selected before Alt+B
                        // is pressed.
                        view->selectRow(0);
                        keyToFocus(window, Qt::Key_B, Qt::AltModifier);
                    })
            .Expect(dialogName(belege::kTemplate), checkLayout(faults, press(Qt::Key_K, Qt::AltModifier)))
            .Expect(dialogName(kollokationen::kTemplate), checkLayout(faults, press(Qt::Key_Escape)))
            .Expect(dialogName(belege::kTemplate), press(Qt::Key_Escape))
            .Expect(kStatistics, press(Qt::Key_V, Qt::AltModifier))
            .Expect(kFileDialogWindow, chooseFile(reference))
            .Expect(dialogName(vergleich::kTemplate), checkLayout(faults, press(Qt::Key_Escape)))
            .Expect(kStatistics, press(Qt::Key_Escape));
        CStatistik statistik;
        statistik.m_strAnalyse = "Hund\n";
        statistik.DoModal();
        QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::reasonShownWhole_data() {
    QTest::addColumn<int>("pixelSize"); // of the application's font; 0 keeps the desktop's
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // of the first question
    const QString articleForm =
        QStringLiteral("Vorschlag nach der Artikelform \u00BBder\u00AB: Artikel; Artikel werden "
                       "unter \u00BBder/die/das\u00AB abgelegt");
    const QString sentenceStart =
        QStringLiteral("Satzanfang, klein \u00BBwanderungen\u00AB nach der Endung \u00BB-en\u00AB: Adjektiv; "
                       "Stamm wie geschrieben");
    // Three sizes and two texts make six rows, such as "article form, 24 px".
    for (const int pixelSize : {0, 10, 24}) {
        const QString font = pixelSize == 0 ? QStringLiteral("desktop font") : QStringLiteral("%1 px").arg(pixelSize);
        // The line was cut at its start, showing only "form »der«: Artikel; ..." of the article's reason.
        QTest::addRow("article form, %s", qPrintable(font)) << pixelSize << "Der Hund" << articleForm;
        QTest::addRow("sentence start, %s", qPrintable(font)) << pixelSize << "Wanderungen" << sentenceStart;
    }
}

void TestLayout::reasonShownWhole() {
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFont font = QApplication::font();
    // Qt refuses a pixel size of 0, so that value leaves the copied application font unchanged.
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    // Declared before the dialog and kept to the end of the function, so it spans the building and
    // showing of the windows.
    const FontScope fontScope(font);
    ReasonShown shown;
    HangGuard guard;
    EveryModalWindow questions(kNewWord, [&](QWidget* window) {
        // Only the first question is recorded. "Der Hund" asks twice, and the reason for "Hund"
        // would otherwise replace the one for "Der". A missing field also leaves a text here, so
        // it is not overwritten either.
        if (shown.text.isEmpty()) {
            shown = reasonOf(window);
        }
        keyToFocus(window, Qt::Key_Escape);
    });
    EveryModalWindow close(kMessageWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    EveryModalWindow statistics(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    CStatistik statistik;
    statistik.m_strAnalyse = ToWindows1252(text + u'\n');
    statistik.DoModal();
    // The text is compared first: if it matches and the next check fails, the wording is right and
    // the field is too small for it.
    QCOMPARE(shown.text, reason);
    QVERIFY(shown.whole);
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestLayout, CTarnikApp>(argc, argv);
}

#include "tst_layout.moc"
