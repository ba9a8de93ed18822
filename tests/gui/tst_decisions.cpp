// Deciding through a text in "Neues Wort" as a user does: the sentence around the word, the way ahead, the reason
// of the proposal, "Zurück", "Rest übernehmen" and "Analyse abbrechen", each driven from the main window.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QtTest>

#include "EveryModalWindow.h"
#include "HangGuard.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/Constants.h"
#include "windows/Tarnik.h"
#include "windows/TarnikDlg.h"

namespace {

using namespace dialog_neu;

// What a "Neues Wort" window shows, as "word|stem|class button id|Zurück on or off".
QString describe(QWidget* window) {
    const auto* word = window->findChild<QLineEdit*>(QString::number(kWordEdit));
    const auto* stem = window->findChild<QLineEdit*>(QString::number(kStemEdit));
    const auto* back = window->findChild<QPushButton*>(QString::number(kBackButton));
    if (word == nullptr || stem == nullptr || back == nullptr) {
        return QStringLiteral("<controls missing>");
    }
    return QStringLiteral("%1|%2|%3|%4")
        .arg(word->text(), stem->text())
        .arg(checkedClass(window))
        .arg(back->isEnabled() ? u"on" : u"off");
}

// The sentence field's text and the text of its marked (bold) part.
struct SentenceShown {
    QString text;
    QString marked;
    QString accessibleText; // as assistive technology reads it through the text interface
};

SentenceShown sentenceOf(QWidget* window) {
    SentenceShown shown;
    auto* field = window->findChild<QPlainTextEdit*>(QString::number(kSentenceEdit));
    if (field == nullptr) {
        return {QStringLiteral("<no sentence field>"), {}, {}};
    }
    shown.text = field->toPlainText();
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() == QFont::Bold) {
                shown.marked += it.fragment().text();
            }
        }
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    shown.accessibleText = text != nullptr ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
    return shown;
}

// The text of a one-line or multi-line field of `window`.
QString lineText(QWidget* window, int id) {
    if (const auto* line = window->findChild<QLineEdit*>(QString::number(id))) {
        return line->text();
    }
    const auto* field = window->findChild<QPlainTextEdit*>(QString::number(id));
    return field != nullptr ? field->toPlainText() : QStringLiteral("<missing %1>").arg(id);
}

// A user deciding through one analysis: each "Neues Wort" window is recorded (describe) and answered with the next
// step of the script, keys as pressKeys takes them ("Alt+Z", "Return") or "type:TEXT"; windows beyond the script
// are confirmed with Enter. A confirmation question is answered with the next of `questionAnswers` ("Ja" or
// "Nein"), the summary is read and closed.
class ScriptedUser {
public:
    using Inspect = std::function<void(QWidget* window, int index)>;

    ScriptedUser(QList<QStringList> script, QStringList questionAnswers = {}, Inspect inspect = {})
        : m_script(std::move(script)), m_questionAnswers(std::move(questionAnswers)), m_inspect(std::move(inspect)),
          m_windows(
              kNewWord, [this](QWidget* window) { Answer(window); }, 5),
          m_messages(
              kMessageWindow, [this](QWidget* window) { Read(window); }, 5) {}

    QStringList shown;        // every "Neues Wort" window, in order
    QStringList questions;    // the confirmation questions asked
    QStringList focusAfterNo; // the focused control of "Neues Wort" after each question answered "Nein"
    QStringList summaries;    // the other messages

private:
    void Answer(QWidget* window) {
        waitActive(window);
        shown.append(describe(window));
        if (m_inspect) {
            m_inspect(window, static_cast<int>(shown.size() - 1));
        }
        const QStringList steps = m_next < m_script.size() ? m_script[m_next++] : QStringList{"Return"};
        for (const QString& step : steps) {
            waitActive(window); // again after a question it owned has closed
            const qsizetype asked = questions.size();
            if (step.startsWith(u"type:")) {
                typeText(window, step.mid(5));
            } else {
                pressKeys(window, {step});
            }
            if (questions.size() > asked && !m_lastYes) {
                focusAfterNo.append(focusName(window));
            }
        }
    }

    void Read(QWidget* window) {
        if (window->findChild<QPushButton*>(QString::number(IDYES)) == nullptr) {
            summaries.append(messageText(window));
            keyToFocus(window, Qt::Key_Return);
            return;
        }
        questions.append(messageText(window));
        waitActive(window);
        QCOMPARE(focusName(window), QString::number(IDNO)); // the safe answer has the focus
        const bool yes = !m_questionAnswers.isEmpty() && m_questionAnswers.takeFirst() == u"Ja";
        m_lastYes = yes;
        // "Nein" by Escape, "Ja" by its letter.
        keyToFocus(window, yes ? Qt::Key_J : Qt::Key_Escape, yes ? Qt::AltModifier : Qt::NoModifier);
    }

    QList<QStringList> m_script;
    QStringList m_questionAnswers;
    Inspect m_inspect;
    qsizetype m_next = 0;
    bool m_lastYes = false;
    EveryModalWindow m_windows;
    EveryModalWindow m_messages;
};

// What one analysis from the main window left: the statistics window's rows and figures (empty when it never
// showed) and the main window's text afterwards.
struct Outcome {
    QStringList rows;
    QStringList figures;
    bool statisticsShown = false;
    QString textAfter;
};

// Pastes `text` into the main window and starts the analysis; the armed `user` answers its windows.
Outcome analyse(const QString& text, const ScriptedUser& /*user*/) {
    Outcome outcome;
    HangGuard guard;
    ModalHelper modal;
    // The main window is read once the analysis is over; the statistics window, if it comes, is read and closed.
    modal.Expect(kMainWindow, pasteAndAnalyse(text)).Expect(kMainWindow, [&](QWidget* window) {
        const auto* field = window->findChild<QPlainTextEdit*>(QString::number(tarnik_dlg::kTextEdit));
        outcome.textAfter = field != nullptr ? field->toPlainText() : QString();
        keyToFocus(window, Qt::Key_Escape);
    });
    CTarnikDlg dialog;
    EveryModalWindow statistics(
        kStatistics,
        [&](QWidget* window) {
            outcome.statisticsShown = true;
            auto* view = window->findChild<QTableView*>(QString::number(statistik::kWordList));
            outcome.rows = view != nullptr ? shownRows(view) : QStringList{"<no list>"};
            outcome.figures = figures(window);
            keyToFocus(window, Qt::Key_Return);
        },
        5);
    dialog.DoModal();
    [&] { QVERIFY2(modal.Finished(), qPrintable(modal.Pending())); }();
    return outcome;
}

const QString kDonau = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtze");

} // namespace

class TestDecisions : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", "))); }

    void sentenceAroundTheWord_data();
    void sentenceAroundTheWord();
    void wayAheadAndReason();
    void reasonFollowsTheCheckedClass();
    void fieldsShowALongCompound();
    void back_data();
    void back();
    void reasonAfterBackDescribesTheAnswer_data();
    void reasonAfterBackDescribesTheAnswer();
    void acceptRestIsEnterOnEveryWindow_data();
    void acceptRestIsEnterOnEveryWindow();
    void cancelLeavesTheMainWindowAsItWas();
    void stemSetFromOutsideIsChecked_data();
    void stemSetFromOutsideIsChecked();
};

void TestDecisions::sentenceAroundTheWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("window"); // which "Neues Wort" window, from 0
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("marked");
    QTest::newRow("first word of the text") << "Hund bellt. Die Katze schl\u00E4ft." << 0 << "Hund bellt."
                                            << "Hund";
    QTest::newRow("middle of a sentence between two others")
        << "Er kam.\n\t Ein alter Hund bellt laut! Dann ging er." << 3 << "Ein alter Hund bellt laut!"
        << "alter";
    QTest::newRow("last word, no mark after it") << "Es regnet. Der Hund schl\u00E4ft" << 4 << "Der Hund schl\u00E4ft"
                                                 << "schl\u00E4ft";
    // The dots of "z.B." ended the sentence, showing only "laut." around "laut".
    QTest::newRow("z.B. before a lower-case word stays inside the sentence")
        << "Er bellt z.B. laut. Dann schl\u00E4ft er." << 4 << "Er bellt z.B. laut."
        << "laut";
    QTest::newRow("a question mark ends the sentence before") << "Wer kommt? Niemand." << 2 << "Niemand."
                                                              << "Niemand";
    // About 100 KB without a sentence mark: a window of about 300 characters around the word, cut at spaces.
    QString half;
    for (int i = 0; half.size() < 50000; ++i) {
        half += QStringLiteral("wort%1 ").arg(QChar(u'a' + i % 26));
    }
    const QString huge = half + QStringLiteral("Mitte ") + half;
    QTest::newRow("a 100 KB sentence without marks") << huge << -1 << QString() << "Mitte";
}

void TestDecisions::sentenceAroundTheWord() {
    QFETCH(QString, text);
    QFETCH(int, window);
    QFETCH(QString, sentence);
    QFETCH(QString, marked);
    SentenceShown shown;
    bool seen = false;
    ScriptedUser user({}, {}, [&](QWidget* w, int index) {
        const bool wanted =
            window >= 0 ? index == window
                        : w->findChild<QLineEdit*>(QString::number(kWordEdit))->text() == QStringLiteral("Mitte");
        if (wanted && !seen) {
            seen = true;
            shown = sentenceOf(w);
            auto* field = w->findChild<QPlainTextEdit*>(QString::number(kSentenceEdit));
            QVERIFY(field->isReadOnly());
            QVERIFY(!(field->focusPolicy() & Qt::TabFocus)); // not a tab stop
            QCOMPARE(accessibleName(field), QStringLiteral("Satz"));
        }
    });
    analyse(text, user);
    QVERIFY(seen);
    QCOMPARE(shown.marked, marked);
    QCOMPARE(shown.accessibleText, shown.text);
    if (window >= 0) {
        QCOMPARE(shown.text, sentence);
        return;
    }
    QVERIFY2(shown.text.size() <= 310 && shown.text.size() >= 250, qPrintable(QString::number(shown.text.size())));
    QVERIFY(shown.text.startsWith(u"\u2026 wort"));
    QVERIFY(shown.text.endsWith(u" \u2026"));
    const qsizetype at = shown.text.indexOf(u"Mitte");
    QVERIFY(std::abs((at - (shown.text.size() - at - 5))) < 40); // centred on the word
}

void TestDecisions::wayAheadAndReason() {
    // Eight words; "das" is counted on "der/die/das" without a question, so question 5 stands at word 6.
    const QString text = QStringLiteral("Der Hund spielt. Hunde, das Haus und so.");
    const QString article = QStringLiteral("Artikel werden unter \u00BBder/die/das\u00AB abgelegt");
    const QStringList expected = {
        QStringLiteral("Frage 1 \u00B7 Wort 1 von 8|1|Vorschlag nach der Artikelform \u00BBder\u00AB: Artikel; ") +
            article,
        QStringLiteral("Frage 2 \u00B7 Wort 2 von 8|2|Vorschlag nach dem gro\u00DFen Anfangsbuchstaben: Substantiv"),
        QStringLiteral("Frage 3 \u00B7 Wort 3 von 8|3|Vorschlag nach der Endung \u00BB-t\u00AB: Verb"),
        QStringLiteral(
            "Frage 4 \u00B7 Wort 4 von 8|4|Satzanfang, klein \u00BBhunde\u00AB nach der Endung \u00BB-e\u00AB: "
            "Adjektiv; Stamm wie geschrieben"),
        QStringLiteral("Frage 5 \u00B7 Wort 6 von 8|6|Vorschlag nach dem gro\u00DFen Anfangsbuchstaben: Substantiv"),
        QStringLiteral("Frage 6 \u00B7 Wort 7 von 8|7|kein Vorschlag: das Wort, wie geschrieben"),
        QStringLiteral("Frage 7 \u00B7 Wort 8 von 8|8|Vorschlag nach dem Punkt hinter dem Wort: Abk\u00FCrzung"),
    };
    QStringList seen;
    ScriptedUser user({}, {}, [&](QWidget* window, int) {
        auto* bar = window->findChild<QProgressBar*>(QString::number(kProgressBar));
        QVERIFY(bar);
        QCOMPARE(bar->maximum(), 8);
        QCOMPARE(accessibleName(bar), QStringLiteral("Position im Text"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(accessible && accessible->valueInterface());
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), bar->value());
        auto* progress = window->findChild<QLineEdit*>(QString::number(kProgressEdit));
        QVERIFY(progress && progress->isReadOnly() && !(progress->focusPolicy() & Qt::TabFocus));
        auto* reason = window->findChild<QPlainTextEdit*>(QString::number(kReasonEdit));
        QVERIFY(reason && reason->isReadOnly() && !(reason->focusPolicy() & Qt::TabFocus));
        QCOMPARE(accessibleName(progress), QStringLiteral("Fortschritt"));
        QCOMPARE(accessibleName(reason), QStringLiteral("Herkunft des Vorschlags"));
        seen.append(QStringLiteral("%1|%2|%3")
                        .arg(lineText(window, kProgressEdit))
                        .arg(bar->value())
                        .arg(lineText(window, kReasonEdit)));
    });
    const Outcome outcome = analyse(text, user);
    QCOMPARE(seen, expected);
    QCOMPARE(outcome.figures, (QStringList{"8", "7", "87 %"}));
}

void TestDecisions::reasonFollowsTheCheckedClass() {
    const QString verb = QStringLiteral("Vorschlag nach der Endung \u00BB-t\u00AB: Verb");
    const QString article = QStringLiteral("Artikel werden unter \u00BBder/die/das\u00AB abgelegt");
    // The line as the user switches the class: Artikel, Substantiv, Artikel, Verb.
    QStringList switched;
    const ScriptedUser switching({{"Return"}, {}}, {}, [&](QWidget* window, int index) {
        if (index != 1) {
            return;
        }
        switched.append(lineText(window, kReasonEdit));
        for (const Qt::Key letter : {Qt::Key_R, Qt::Key_U, Qt::Key_R, Qt::Key_V}) {
            keyToFocus(window, letter, Qt::AltModifier);
            switched.append(lineText(window, kReasonEdit));
        }
        keyToFocus(window, Qt::Key_Escape);
    });
    // "spielt" in mid-sentence: the verb rule on the word as written.
    const Outcome outcome = analyse(QStringLiteral("und spielt"), switching);
    QCOMPARE(switched, (QStringList{verb, article, verb, article, verb}));
    QCOMPARE(outcome.rows, (QStringList{"spielen|Verb|1", "und|Sonstiges|1"})); // Escape: the proposal
}

void TestDecisions::fieldsShowALongCompound() {
    ScriptedUser user({}, {}, [&](QWidget* window, int) {
        for (const int id : {kWordEdit, kStemEdit}) {
            auto* field = window->findChild<QLineEdit*>(QString::number(id));
            QVERIFY(field);
            QCOMPARE(field->text(), kDonau);
            const QFontMetrics metrics(field->font());
            const int room = field->contentsRect().width() - 8; // the edit's own text margins
            QVERIFY2(room >= metrics.horizontalAdvance(kDonau),
                     qPrintable(QStringLiteral("%1 has %2 pixels").arg(id).arg(room)));
            QVERIFY(room >= 40 * metrics.averageCharWidth());
        }
    });
    analyse(kDonau, user);
    QCOMPARE(user.shown.size(), 1);
}

void TestDecisions::back_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("script");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("figures");
    const QString der = QStringLiteral("Der|der/die/das|%1|off").arg(kArtikelButton);
    const QString hund = QStringLiteral("Hund|Hund|%1|on").arg(kSubstantivButton);
    const QString bellt = QStringLiteral("bellt|bellen|%1|on").arg(kVerbButton);
    const QString so = QStringLiteral("so|so|%1|on").arg(kAbkuerzungButton);
    const QStringList rows = {"bellen|Verb|1", "der/die/das|Artikel|1", "Hund|Substantiv|1", "so|Abk\u00FCrzung|1"};
    QTest::newRow("once: the previous question again, then on")
        << "Der Hund bellt so." << QList<QStringList>{{"Return"}, {"Alt+Z"}}
        << QStringList{der, hund, der, hund, bellt, so} << rows << QStringList{"4", "4", "100 %"};
    QTest::newRow("three times, down to the first question")
        << "Der Hund bellt so."
        << QList<QStringList>{{"Return"}, {"Return"}, {"Return"}, {"Alt+Z"}, {"Alt+Z"}, {"Alt+Z"}}
        << QStringList{der, hund, bellt, so, bellt, hund, der, hund, bellt, so} << rows
        << QStringList{"4", "4", "100 %"};
    // At the first question the button is disabled: Alt+Z does nothing, Enter answers.
    QTest::newRow("not before the first question")
        << "Der Hund bellt so." << QList<QStringList>{{"Alt+Z", "Return"}} << QStringList{der, hund, bellt, so} << rows
        << QStringList{"4", "4", "100 %"};
    // "Hund" answered as "Tier" makes "Hunde" a question; back, and "Hund" as proposed counts "Hunde" on it.
    QTest::newRow("a changed answer: the later questions follow it")
        << "Hund Hunde"
        << QList<QStringList>{{"Tab", "Ctrl+A", "type:Tier", "Return"},
                              {"Alt+Z"},
                              {"Tab", "Ctrl+A", "type:Hund", "Return"}}
        << QStringList{QStringLiteral("Hund|Hund|%1|off").arg(kSubstantivButton),
                       QStringLiteral("Hunde|Hund|%1|on").arg(kSubstantivButton),
                       QStringLiteral("Hund|Tier|%1|off").arg(kSubstantivButton)} // the earlier answer filled in
        << QStringList{"Hund|Substantiv|2"} << QStringList{"2", "1", "50 %"};
}

void TestDecisions::back() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, script);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, figures);
    ScriptedUser user(script);
    const Outcome outcome = analyse(text, user);
    QCOMPARE(user.shown, shown);
    QCOMPARE(outcome.rows, rows);
    QCOMPARE(outcome.figures, figures);
    QCOMPARE(user.summaries.size(), 1); // one summary, of the run that went to the end
}

void TestDecisions::reasonAfterBackDescribesTheAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("script");
    QTest::addColumn<QString>("reason"); // of the window that comes after "Zurück"
    // The line still named the rule's proposal while the fields held the answer given.
    QTest::newRow("a changed stem") << "Hund Hunde"
                                    << QList<QStringList>{{"Tab", "Ctrl+A", "type:Tier", "Return"}, {"Alt+Z"}}
                                    << "Ihre Antwort von vorhin: \u00BBTier\u00AB, Substantiv";
    QTest::newRow("an article, whose stem is not used")
        << "Der Hund" << QList<QStringList>{{"Return"}, {"Alt+Z"}}
        << "Ihre Antwort von vorhin: Artikel; Artikel werden unter \u00BBder/die/das\u00AB abgelegt";
}

void TestDecisions::reasonAfterBackDescribesTheAnswer() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, script);
    QFETCH(QString, reason);
    QStringList reasons;
    ScriptedUser user(script, {}, [&](QWidget* window, int) { reasons.append(lineText(window, kReasonEdit)); });
    analyse(text, user);
    QVERIFY(reasons.size() >= 3);
    QCOMPARE(reasons[2], reason);
}

void TestDecisions::acceptRestIsEnterOnEveryWindow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("acceptAt");     // the window where "Rest übernehmen" is confirmed, from 0
    QTest::addColumn<QStringList>("edit"); // what the user does in that window first
    QTest::newRow("at the first window") << "Der Hund spielt. Die Katze schl\u00E4ft, und der Hund bellt." << 0
                                         << QStringList{};
    QTest::newRow("after some answers, sentence starts and articles")
        << "Der Hund spielt. Die Katze schl\u00E4ft, und der Hund bellt. Hunde bellen z.B. laut!" << 3 << QStringList{};
    QTest::newRow("after going back") << "Ich komme so. Spielt er? Hier!" << 2 << QStringList{};
    // The answer typed in the window where the rest is taken over counts, stem and class (a run that took the
    // proposal there instead went unnoticed).
    QTest::newRow("after typing a stem and choosing a class")
        << "Der Hund spielt. Die Katze schl\u00E4ft, und der Hund bellt." << 1
        << QStringList{"Tab", "Ctrl+A", "type:Tier", "Alt+V"};
}

void TestDecisions::acceptRestIsEnterOnEveryWindow() {
    QFETCH(QString, text);
    QFETCH(int, acceptAt);
    QFETCH(QStringList, edit);
    Outcome byEnter;
    QStringList enterShown;
    QStringList enterSummaries;
    {
        QList<QStringList> script(acceptAt, QStringList{"Return"});
        script.append(edit + QStringList{"Return"});
        const ScriptedUser enter(edit.isEmpty() ? QList<QStringList>{} : script);
        byEnter = analyse(text, enter);
        enterShown = enter.shown;
        enterSummaries = enter.summaries;
    }
    QVERIFY(byEnter.statisticsShown);

    QList<QStringList> script(acceptAt, QStringList{"Return"});
    if (QTest::currentDataTag() == QByteArray("after going back")) {
        script.append(QStringList{"Alt+Z"});
        script.append(QStringList{"Return"});
    }
    // "Nein" keeps the window open; "Ja" accepts the rest.
    script.append(edit + QStringList{"Alt+T", "Alt+T"});
    ScriptedUser rest(script, {"Nein", "Ja"});
    const Outcome byRest = analyse(text, rest);
    QCOMPARE(rest.questions.size(), 2);
    QCOMPARE(rest.questions[0], QStringLiteral("Alle weiteren W\u00F6rter mit ihrem Vorschlag \u00FCbernehmen, ohne "
                                               "weitere Fragen?"));
    QVERIFY(rest.shown.size() < enterShown.size());
    QCOMPARE(byRest.rows, byEnter.rows);
    QCOMPARE(byRest.figures, byEnter.figures);
    QCOMPARE(rest.summaries, enterSummaries);
}

void TestDecisions::cancelLeavesTheMainWindowAsItWas() {
    const QString text = QStringLiteral("Der Hund spielt.\nDie Katze schl\u00E4ft.");
    // "Nein" keeps the window; "Ja" ends the run: no summary, no statistics, the text as it was.
    {
        const ScriptedUser user({{"Return"}, {"Alt+B", "Alt+B"}}, {"Nein", "Ja"});
        const Outcome outcome = analyse(text, user);
        QCOMPARE(user.shown.size(), 2);
        QCOMPARE(user.questions.size(), 2);
        QVERIFY(user.questions[0].startsWith(u"Analyse abbrechen?"));
        QCOMPARE(user.focusAfterNo, QStringList{QString::number(kOkButton)}); // Enter after "Nein" answers the word
        QVERIFY(user.summaries.isEmpty());
        QVERIFY(!outcome.statisticsShown);
        QCOMPARE(outcome.textAfter, text);
    }

    // Another analysis of the same text asks again from the first word.
    const ScriptedUser again({});
    const Outcome second = analyse(text, again);
    QVERIFY(second.statisticsShown);
    QCOMPARE(again.shown.value(0), QStringLiteral("Der|der/die/das|%1|off").arg(kArtikelButton));
}

void TestDecisions::stemSetFromOutsideIsChecked_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("character"); // named in the message
    QTest::newRow("a letter of another code page") << QStringLiteral(u"\u0141") << QStringLiteral("U+0141");
    QTest::newRow("a Chinese character") << QStringLiteral(u"\u4E2D") << QStringLiteral("U+4E2D");
    QTest::newRow("an emoji after letters") << QStringLiteral(u"Hallo\U0001F600") << QStringLiteral("U+1F600");
}

// A stem that assistive technology sets (past the field's check of typed text) is refused when the answer is
// confirmed, naming the character; the window stays, and the corrected stem is filed. Such stems used to be filed
// as "?".
void TestDecisions::stemSetFromOutsideIsChecked() {
    QFETCH(QString, stem);
    QFETCH(QString, character);
    const auto setStem = [](const QString& text) {
        return [text](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>(QString::number(kStemEdit));
            QVERIFY(edit);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(accessible && accessible->editableTextInterface());
            accessible->editableTextInterface()->replaceText(0, static_cast<int>(edit->text().size()), text);
            if (edit->text() != text) {
                edit->setText(text); // the way the text reaches the field, should the interface check it after all
            }
            QCOMPARE(edit->text(), text);
            keyToFocus(window, Qt::Key_Return);
        };
    };
    CTarnikDlg dialog;
    ModalHelper modal;
    QStringList messages;
    QStringList rows;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Hund"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, setStem(stem))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kNewWord, setStem(QStringLiteral("Hund")))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [&rows](QWidget* window) {
                    auto* view = findControl<QTableView>(window, statistik::kWordList);
                    QVERIFY(view);
                    rows = shownRows(view);
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].contains(character) && messages[0].contains(QStringLiteral("Windows-1252")),
             qPrintable(messages[0]));
    QCOMPARE(rows, QStringList{QStringLiteral("Hund|Substantiv|1")});
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestDecisions, CTarnikApp>(argc, argv);
}

#include "tst_decisions.moc"
