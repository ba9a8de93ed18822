// Work that is kept: the own lexicon and the settings across a restart, a damaged own lexicon kept aside, decisions
// kept on quit and on "Analyse abbrechen", Escape and Enter in "Suchen", and "Letzte Analyse".

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "FixtureFiles.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "core/Lexicon.h"
#include "toolkit/Constants.h"
#include "windows/LexikonIds.h"
#include "windows/OwnLexicon.h"
#include "windows/TarnikDlg.h"

namespace {

using dialog_neu::kArtikelButton;
using statistik::kSearchEdit;
using statistik::kWordList;
using tarnik_dlg::kInUseEdit;
using tarnik_dlg::kLastAnalysisButton;
using tarnik_dlg::kRememberCheck;

// An action for the main window: checks "Entscheidungen merken" and the line of what is in use.
ModalHelper::Action expectInUse(bool remembering, const QString& line) {
    return [remembering, line](QWidget* window) {
        auto* box = findControl<QCheckBox>(window, kRememberCheck);
        auto* inUse = findControl<QLineEdit>(window, kInUseEdit);
        QVERIFY(box && inUse);
        QCOMPARE(box->isChecked(), remembering);
        QCOMPARE(inUse->text(), line);
    };
}

// An action for the statistics window: keeps its rows, then closes it with Escape.
ModalHelper::Action readRows(QStringList& rows) {
    return [&rows](QWidget* window) {
        auto* view = findControl<QTableView>(window, kWordList);
        QVERIFY(view);
        rows = shownRows(view);
        keyToFocus(window, Qt::Key_Escape);
    };
}

// An action for the main window: whether "Letzte Analyse" is offered.
ModalHelper::Action expectLastAnalysis(bool offered) {
    return [offered](QWidget* window) {
        auto* button = window->findChild<QPushButton*>(QString::number(kLastAnalysisButton));
        QVERIFY(button);
        QCOMPARE(button->isEnabled(), offered);
    };
}

} // namespace

class TestPersistence : public QObject {
    Q_OBJECT

private slots:
    void init() { ForgetProgramState(); }
    void cleanup() { QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", "))); }

    void firstStartIsOffAndARestartKeepsWhatWasChosen();
    void damagedOwnLexiconIsKeptAside();
    void ownLexiconThatFailsToReadIsNotWritten();
    void cancelledRunKeepsTheDecisionsBefore();
    void escapeAndEnterInTheSearchField();
    void lastAnalysisAgainWithoutQuestions();
    void lexiconWindowChangesDeletesAndReviews();
    void quittingStoresWhatIsNotStored();
};

// At the very first start nothing is on. Turned on and used, remembering and the decisions are there after a
// restart: the second session asks nothing about the words the first one decided.
void TestPersistence::firstStartIsOffAndARestartKeepsWhatWasChosen() {
    QStringList messages;
    QStringList rows;
    {
        CTarnikDlg dialog;
        ModalHelper modal;
        modal.Expect(kMainWindow, expectInUse(false, QString()))
            .Expect(kMainWindow, press(Qt::Key_M, Qt::AltModifier))
            .Expect(kMainWindow, expectInUse(true, QStringLiteral("Gemerkt: 0 Wortformen")))
            .Expect(kMainWindow, typeAndPress(QStringLiteral("so der Hund"), Qt::Key_S, Qt::AltModifier))
            .Expect(kNewWord, confirm())
            .Expect(kNewWord, answerClass(Qt::Key_R, kArtikelButton))
            .Expect(kNewWord, confirm())
            .Expect(kMessageWindow, readMessage(messages))
            .Expect(kStatistics, readRows(rows))
            .Expect(kMainWindow, expectInUse(true, QStringLiteral("Gemerkt: 3 Wortformen")))
            .Expect(kMainWindow, press(Qt::Key_Escape));
        dialog.DoModal();
        QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    }
    const LexiconParse stored = Lexicon::Parse(fileBytes(own_lexicon::DefaultPath()).toStdString());
    QVERIFY2(stored.lexicon.has_value(), stored.error.c_str());
    QCOMPARE(stored.lexicon->Recorded("der", Lexicon::Place::InSentence)->source, Lexicon::Source::Changed);

    CTarnikDlg again;
    ModalHelper modal;
    QStringList rowsAgain;
    modal.Expect(kMainWindow, expectInUse(true, QStringLiteral("Gemerkt: 3 Wortformen")))
        .Expect(kMainWindow, typeAndPress(QStringLiteral("so der Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readRows(rowsAgain))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    again.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, (QStringList{kSummaryHeading + QStringLiteral("so, der, Hund, "), kSummaryHeading}));
    QCOMPARE(rowsAgain, rows);
}

// A damaged own lexicon is reported at the start and kept aside as it was; the program goes on with an empty one,
// which it then writes at the old name.
// A file that opens but whose reading fails gives no lexicon to save over it: /proc/self/mem opens, and reading it at
// offset 0 fails, which before read as an empty, writable lexicon.
void TestPersistence::ownLexiconThatFailsToReadIsNotWritten() {
    const QString path = QStringLiteral("/proc/self/mem");
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        QSKIP("/proc/self/mem cannot be opened here");
    }
    probe.close();
    const own_lexicon::Opened opened = own_lexicon::Open(path);
    QVERIFY(!opened.writable);
    QVERIFY(opened.lexicon.empty());
    QVERIFY2(opened.problem.contains(QStringLiteral("lie\u00DF sich nicht lesen")), qPrintable(opened.problem));
}

void TestPersistence::damagedOwnLexiconIsKeptAside() {
    const QString path = own_lexicon::DefaultPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QByteArray damaged("Wort\tEintrag\tWortart\tQuelle\n\tHund\tNomen\tgeladen\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
    }
    QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName()).setValue("merken", true);
    CTarnikDlg dialog;
    QVERIFY(dialog.m_memory.empty());
    ModalHelper modal;
    QStringList messages;
    modal.Expect(kMessageWindow, readMessage(messages))
        .Expect(kMainWindow, typeAndPress(QStringLiteral("so"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, press(Qt::Key_Escape))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(messages.value(0).contains(u"eigenes-lexikon.tsv.besch\u00E4digt") &&
                 messages.value(0).contains(QStringLiteral("Zeile 2")),
             qPrintable(messages.value(0)));
    QCOMPARE(fileBytes(path + QStringLiteral(".besch\u00E4digt")), damaged);
    QVERIFY(fileBytes(path).contains("so\tso\tSonstiges\tbest\xC3\xA4tigt am Satzanfang\n"));
}

// "Analyse abbrechen" discards the run, but the decisions given before it are kept (and stored).
void TestPersistence::cancelledRunKeepsTheDecisionsBefore() {
    QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName()).setValue("merken", true);
    CTarnikDlg dialog;
    ModalHelper modal;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("so der Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, press(Qt::Key_B, Qt::AltModifier))
        .Expect(kMessageWindow, press(Qt::Key_J, Qt::AltModifier))
        .Expect(kMainWindow, expectLastAnalysis(false))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY(dialog.m_memory.Recorded("so", Lexicon::Place::AtStart) != nullptr);
    QVERIFY(dialog.m_memory.Recorded("der", Lexicon::Place::InSentence) == nullptr);
    QVERIFY(fileBytes(own_lexicon::DefaultPath()).contains("so\tso\tSonstiges"));
}

// In "Suchen", Escape clears the search and leaves the window open, and only a second Escape closes it; Enter goes
// to the first row shown. Both used to close the window and throw the run away.
void TestPersistence::escapeAndEnterInTheSearchField() {
    CTarnikDlg dialog;
    ModalHelper modal;
    QStringList messages;
    QStringList rowsSearched;
    QStringList rowsCleared;
    QString selected;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("so der Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kWordList);
                    auto* search = findControl<QLineEdit>(window, kSearchEdit);
                    QVERIFY(view && search);
                    keyToFocus(window, Qt::Key_F, Qt::ControlModifier);
                    typeText(window, QStringLiteral("o"));
                    rowsSearched = shownRows(view);
                    keyToFocus(window, Qt::Key_Return);
                    QCOMPARE(focusName(window), QString::number(kWordList));
                    selected = view->currentIndex().data().toString();
                    keyToFocus(window, Qt::Key_F, Qt::ControlModifier);
                    keyToFocus(window, Qt::Key_Escape);
                    QVERIFY(window->isVisible());
                    QCOMPARE(search->text(), QString());
                    rowsCleared = shownRows(view);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(rowsSearched, (QStringList{"so|Sonstiges|1"}));
    QCOMPARE(selected, QStringLiteral("so"));
    QCOMPARE(rowsCleared.size(), 3);
}

// After the statistics window was closed (by Escape), "Letzte Analyse" shows it again, asking nothing; once the text
// changes, it is no longer offered.
void TestPersistence::lastAnalysisAgainWithoutQuestions() {
    CTarnikDlg dialog;
    dialog.m_strBasicLexicon = QStringLiteral(TARNIK_LEXICON_DIR "/grundwortschatz.tsv");
    ModalHelper modal;
    QStringList messages;
    QStringList first;
    QStringList again;
    modal.Expect(kMainWindow, expectLastAnalysis(false))
        .Expect(kMainWindow,
                [](QWidget* window) {
                    auto* text = findControl<QPlainTextEdit>(window, tarnik_dlg::kTextEdit);
                    QVERIFY(text);
                    text->setPlainText(QStringLiteral("so der\nHund"));
                    keyToFocus(window, Qt::Key_S, Qt::AltModifier);
                })
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, answerClass(Qt::Key_R, kArtikelButton))
        .Expect(kNewWord, answerStem(QStringLiteral("Tier")))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readRows(first))
        .Expect(kMainWindow, expectLastAnalysis(true))
        .Expect(kMainWindow, press(Qt::Key_A, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readRows(again))
        .Expect(kMainWindow, [](QWidget* window) { typeIntoTextField(window, QStringLiteral("!")); })
        .Expect(kMainWindow, expectLastAnalysis(false))
        .Expect(kMainWindow, press(Qt::Key_Backspace)) // the same text as analysed once more
        .Expect(kMainWindow, expectLastAnalysis(true))
        // Filling the controls sets the text again, which must not take the old state of the check box back.
        .Expect(kMainWindow, press(Qt::Key_G, Qt::AltModifier))
        .Expect(kMainWindow, expectInUse(true, QStringLiteral(u"Gemerkt: 0 Wortformen \u00B7 Grundwortschatz")))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(again, first);
    QCOMPARE(first, (QStringList{"der/die/das|Artikel|1", "so|Sonstiges|1", "Tier|Substantiv|1"}));
    QCOMPARE(messages.value(1), messages.value(0));
}

// The window "Lexikon" lists the own decisions; a changed entry and class, a deletion and a review go into the own
// lexicon at once, are stored, and the next analysis follows them.
void TestPersistence::lexiconWindowChangesDeletesAndReviews() {
    using enum Lexicon::Source;
    QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName()).setValue("merken", true);
    CTarnikDlg dialog;
    dialog.m_memory.RememberAnswer("ging", {"gang", WordClass::Substantiv, Changed}, Lexicon::Place::InSentence);
    dialog.m_memory.RememberAnswer("Kasse", {"Kass", WordClass::Substantiv, TakenOver}, Lexicon::Place::InSentence);
    dialog.m_memory.RememberAnswer("so", {"so", WordClass::Sonstiges, Confirmed}, Lexicon::Place::AtStart);
    ModalHelper modal;
    QStringList listed;
    QStringList messages;
    QStringList rows;
    const auto select = [](QWidget* window, int row) {
        auto* view = findControl<QTableView>(window, lexikon::kDecisionList);
        QVERIFY(view);
        view->setFocus();
        view->clearSelection();
        view->selectRow(row);
    };
    modal.Expect(kMainWindow, press(Qt::Key_X, Qt::AltModifier))
        .Expect(dialogName(lexikon::kTemplate),
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, lexikon::kDecisionList);
                    auto* entry = findControl<QLineEdit>(window, lexikon::kEntryEdit);
                    auto* wordClass = findControl<QComboBox>(window, lexikon::kClassList);
                    QVERIFY(view && entry && wordClass);
                    listed = shownRows(view);
                    select(window, 0);
                    entry->setText(QStringLiteral("gehen"));
                    wordClass->setCurrentIndex(WordClassCode(WordClass::Verb));
                    keyToFocus(window, Qt::Key_N, Qt::AltModifier);
                    select(window, 1);
                    keyToFocus(window, Qt::Key_G, Qt::AltModifier);
                    select(window, 2);
                    keyToFocus(window, Qt::Key_L, Qt::AltModifier);
                    QCOMPARE(view->model()->rowCount(), 2);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMainWindow, typeAndPress(QStringLiteral("so ging"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readRows(rows))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(listed.value(0).left(4), QStringLiteral("ging"));
    QCOMPARE(listed.size(), 3);
    QCOMPARE(rows, (QStringList{"gehen|Verb|1", "so|Sonstiges|1"}));
    const LexiconParse stored = Lexicon::Parse(fileBytes(own_lexicon::DefaultPath()).toStdString());
    QVERIFY2(stored.lexicon.has_value(), stored.error.c_str());
    QCOMPARE(stored.lexicon->Recorded("ging", Lexicon::Place::InSentence)->stem, std::string("gehen"));
    QCOMPARE(stored.lexicon->Recorded("Kasse", Lexicon::Place::InSentence)->source, Reviewed);
    QCOMPARE(stored.lexicon->Recorded("so", Lexicon::Place::AtStart)->source, Confirmed); // answered anew
}

// When the own lexicon cannot be written after a run, quitting tries again: it asks before anything is lost, and
// once the file can be written, quitting writes it and ends.
void TestPersistence::quittingStoresWhatIsNotStored() {
    QTemporaryDir folder;
    QFile blocker(QDir(folder.path()).filePath(QStringLiteral("keinOrdner")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString good = QDir(folder.path()).filePath(QStringLiteral("eigenes-lexikon.tsv"));
    QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName()).setValue("merken", true);
    CTarnikDlg dialog;
    dialog.m_strOwnLexicon = QDir(blocker.fileName()).filePath(QStringLiteral("eigenes-lexikon.tsv"));
    ModalHelper modal;
    QStringList messages;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("so"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, press(Qt::Key_Escape))
        .Expect(kMessageWindow, readMessage(messages)) // the failed store after the run
        .Expect(kMainWindow, press(Qt::Key_Escape))
        .Expect(kMessageWindow, readMessage(messages)) // why it cannot be stored, once more
        .Expect(kMessageWindow, press(Qt::Key_Escape)) // "Trotzdem beenden?" - Nein
        .Expect(kMainWindow, [&dialog, good](QWidget* window) {
            dialog.m_strOwnLexicon = good;
            keyToFocus(window, Qt::Key_Escape);
        });
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QVERIFY2(messages.value(1).contains(QStringLiteral("konnte nicht als")), qPrintable(messages.value(1)));
    QVERIFY(fileBytes(good).contains("so\tso\tSonstiges"));
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestPersistence>(argc, argv);
}

#include "tst_persistence.moc"
