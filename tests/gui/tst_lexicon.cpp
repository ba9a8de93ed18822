// Remembering decisions in the main window: the check box, lexicon files loaded and saved through the real file
// dialogs, the Grundwortschatz button, the Wortschatz check box, and a file named on the command line.

#include <algorithm>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "FixtureFiles.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "windows/Tarnik.h"
#include "windows/TarnikDlg.h"

namespace {

using dialog_neu::kArtikelButton;
using dialog_neu::kReasonEdit;
using statistik::kBasicLayerEdit;
using statistik::kOwnLayerEdit;
using statistik::kRememberedEdit;
using statistik::kWordList;
using statistik::kWortschatzEdit;
using tarnik_dlg::kRememberCheck;
using tarnik_dlg::kTextEdit;
using tarnik_dlg::kWortschatzCheck;

const QByteArray kHeader("Wort\tEintrag\tWortart\n"); // of the files written before sources were kept
const QByteArray kSavedHeader("Wort\tEintrag\tWortart\tQuelle\n");

// Limits the size of the files this process writes while it lives, as a full disk would; a write beyond it fails
// (with the signal that would end the process ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = std::min(bytes, m_before.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// An action for the main window: checks whether "Entscheidungen merken" is checked.
ModalHelper::Action expectRemembering(bool checked) {
    return [checked](QWidget* window) {
        auto* box = findControl<QCheckBox>(window, kRememberCheck);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), checked);
    };
}

// An action for the statistics window: keeps its rows and its "Gemerkt:" figure, then closes it with Escape.
ModalHelper::Action readStatistics(QStringList& rows, QString& remembered) {
    return [&rows, &remembered](QWidget* window) {
        auto* view = findControl<QTableView>(window, kWordList);
        auto* figure = findControl<QLineEdit>(window, kRememberedEdit);
        QVERIFY(view && figure);
        rows = shownRows(view);
        remembered = figure->text();
        keyToFocus(window, Qt::Key_Escape);
    };
}

// An action for the main window: checks whether "Wortschatz" is checked.
ModalHelper::Action expectWortschatz(bool checked) {
    return [checked](QWidget* window) {
        auto* box = findControl<QCheckBox>(window, kWortschatzCheck);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), checked);
    };
}

// The settings the main window keeps its check box in.
QSettings MainWindowSettings() {
    return QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName());
}

} // namespace

class TestLexicon : public QObject {
    Q_OBJECT

private slots:
    void init() { ForgetProgramState(); }
    void cleanup();

    void rememberedAnswersAreNotAskedAgain();
    void lexiconFilesThroughTheFileDialogs();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void saveThroughASymbolicLink();
    void grundwortschatzButton_data();
    void grundwortschatzButton();
    void startFileIsLoadedOnOpening();
    void wortschatzCheckBoxIsKept();
    void wortschatzSettlesAndAsks();
    void damagedWortschatzIsNamed();
    void layerCountsAreShown();
};

void TestLexicon::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

// The check box starts off; once on, the second "der" of the text and every word of a second analysis of the same
// text are settled on the answers already given, and the summary lists only the words asked.
void TestLexicon::rememberedAnswersAreNotAskedAgain() {
    CTarnikDlg dialog;
    ModalHelper modal;
    QStringList messages;
    QStringList firstRows;
    QStringList secondRows;
    QString firstRemembered;
    QString secondRemembered;
    modal.Expect(kMainWindow, expectRemembering(false))
        .Expect(kMainWindow, press(Qt::Key_M, Qt::AltModifier))
        .Expect(kMainWindow, expectRemembering(true))
        .Expect(kMainWindow, typeAndPress(QStringLiteral("so der Hund der"), Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, answerClass(Qt::Key_R, kArtikelButton))
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readStatistics(firstRows, firstRemembered))
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readStatistics(secondRows, secondRemembered))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages, (QStringList{kSummaryHeading + QStringLiteral("so, der, Hund, "), kSummaryHeading}));
    const QStringList rows{"der/die/das|Artikel|2", "Hund|Substantiv|1", "so|Sonstiges|1"};
    QCOMPARE(firstRows, rows);
    QCOMPARE(firstRemembered, QStringLiteral("1"));
    QCOMPARE(secondRows, rows);
    QCOMPARE(secondRemembered, QStringLiteral("4"));
}

// A refused lexicon names the file and the line and leaves everything as it was; a good one turns remembering on and
// settles the words it knows; what is remembered afterwards is saved, the entries before the forms.
void TestLexicon::lexiconFilesThroughTheFileDialogs() {
    QTemporaryDir folder;
    const QString bad = writeFixture(folder, QStringLiteral("kaputt.tsv"), kHeader + "\tHund\tNomen\n");
    const QString good =
        writeFixture(folder, QStringLiteral("gut.tsv"), kHeader + "\tHund\tSubstantiv\nging\tgehen\tVerb\n");
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("gemerkt.tsv"));
    CTarnikDlg dialog;
    ModalHelper modal;
    QStringList messages;
    QStringList rows;
    QString remembered;
    modal.Expect(kMainWindow, press(Qt::Key_D, Qt::AltModifier))
        .Expect(kFileDialogWindow, chooseFile(bad))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kMainWindow, expectRemembering(false))
        .Expect(kMainWindow, press(Qt::Key_D, Qt::AltModifier))
        .Expect(kFileDialogWindow, chooseFile(good))
        .Expect(kMainWindow, expectRemembering(true))
        .Expect(kMainWindow, typeAndPress(QStringLiteral("Hund ging"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readStatistics(rows, remembered))
        .Expect(kMainWindow, press(Qt::Key_P, Qt::AltModifier))
        .Expect(kFileDialogWindow, chooseFile(saved))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].contains(QStringLiteral(u"\u201Ekaputt.tsv\u201C")) &&
                 messages[0].contains(QStringLiteral("Zeile 2: unbekannte Wortart")),
             qPrintable(messages[0]));
    QCOMPARE(messages[1], kSummaryHeading);
    QCOMPARE(rows, (QStringList{"gehen|Verb|1", "Hund|Substantiv|1"}));
    QCOMPARE(remembered, QStringLiteral("2"));
    // The loaded records keep their source; the run adds the entry it made.
    QCOMPARE(fileBytes(saved),
             kSavedHeader + "\tgehen\tVerb\tRegel\n\tHund\tSubstantiv\tgeladen\nging\tgehen\tVerb\tgeladen\n");
}

void TestLexicon::failedSaveKeepsTheFile_data() {
    QTest::addColumn<QString>("name"); // below the scratch folder
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("over a read-only file") << QStringLiteral("alt.tsv") << QStringLiteral("read-only")
                                           << QStringLiteral(u"Sie ist schreibgesch\u00FCtzt.");
    QTest::newRow("into a missing folder")
        << QStringLiteral("fehlt/neu.tsv") << QString() << QStringLiteral("gibt es nicht.");
    QTest::newRow("onto a folder") << QStringLiteral("ordner") << QString()
                                   << QStringLiteral("Das ist ein Ordner, keine Datei.");
    // Saving used to replace a named pipe or a device with a regular file.
    QTest::newRow("onto a named pipe") << QStringLiteral("pipe.tsv") << QStringLiteral("pipe")
                                       << QStringLiteral(u"keine gew\u00F6hnliche Datei");
    // A full disk used to be reported as an unknown error.
    QTest::newRow("on a full disk") << QStringLiteral("neu.tsv") << QStringLiteral("full disk")
                                    << QStringLiteral(u"ist der Datentr\u00E4ger voll?");
    // A lexicon too large to be loaded again used to be written all the same.
    QTest::newRow("larger than a lexicon may be")
        << QStringLiteral("neu.tsv") << QStringLiteral("too large") << QStringLiteral(u"gr\u00F6\u00DFer als 16 MB");
}

void TestLexicon::failedSaveKeepsTheFile() {
    QFETCH(QString, name);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("ordner")));
    const QString path = QDir(folder.path()).filePath(name);
    if (setup == QLatin1String("read-only")) {
        writeFixture(folder, name, "alt\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    } else if (setup == QLatin1String("pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    CTarnikDlg dialog;
    dialog.m_memory.RememberEntry("Hund", WordClass::Substantiv);
    if (setup == QLatin1String("too large")) {
        for (char first = 'a'; first <= 'q'; ++first) { // 17 entries of 1 MiB
            dialog.m_memory.RememberEntry(std::string(std::size_t{1} << 20, first), WordClass::Substantiv);
        }
    }
    ModalHelper modal;
    QStringList messages;
    modal.Expect(kMessageWindow, readMessage(messages));
    {
        // A file may grow to 100 bytes, as if the disk were full then.
        const FileSizeLimit limit(setup == QLatin1String("full disk") ? 100 : RLIM_INFINITY);
        dialog.m_memory.RememberEntry(std::string(200, 'x'), WordClass::Substantiv);
        QVERIFY(!dialog.SaveLexicon(path));
    }
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral(u"\u201E%1\u201C").arg(QFileInfo(path).fileName())) &&
                 messages[0].contains(reason),
             qPrintable(messages[0]));
    if (setup == QLatin1String("read-only")) {
        QCOMPARE(fileBytes(path), QByteArray("alt\n"));
    }
    QCOMPARE(QFileInfo(path).isSymLink() || QFileInfo(path).isFile(), setup == QLatin1String("read-only"));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::System).size(),
             setup.isEmpty() || setup == QLatin1String("full disk") || setup == QLatin1String("too large") ? 0 : 1);
}

// A symbolic link is saved through: its target gets the lexicon, and the link stays a link.
void TestLexicon::saveThroughASymbolicLink() {
    QTemporaryDir folder;
    const QString target = writeFixture(folder, QStringLiteral("ziel.tsv"), "alt\n");
    const QString link = QDir(folder.path()).filePath(QStringLiteral("verweis.tsv"));
    QVERIFY(QFile::link(QStringLiteral("ziel.tsv"), link));
    CTarnikDlg dialog;
    dialog.m_memory.RememberEntry("Hund", WordClass::Substantiv);
    QVERIFY(dialog.SaveLexicon(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileBytes(target), kSavedHeader + "\tHund\tSubstantiv\tgeladen\n");
}

void TestLexicon::grundwortschatzButton_data() {
    QTest::addColumn<bool>("shipped"); // the shipped file, or a path where there is none
    QTest::newRow("the shipped Grundwortschatz") << true;
    QTest::newRow("a missing Grundwortschatz is named") << false;
}

// With the shipped Grundwortschatz a sentence of closed-class words and a form of "sein" asks nothing.
void TestLexicon::grundwortschatzButton() {
    QFETCH(bool, shipped);
    CTarnikDlg dialog;
    dialog.m_strBasicLexicon = shipped ? QStringLiteral(TARNIK_LEXICON_DIR "/grundwortschatz.tsv")
                                       : QStringLiteral("/nicht/da/grundwortschatz.tsv");
    ModalHelper modal;
    QStringList messages;
    QStringList rows;
    QString remembered;
    modal.Expect(kMainWindow, press(Qt::Key_G, Qt::AltModifier));
    if (shipped) {
        modal.Expect(kMainWindow, expectRemembering(true))
            .Expect(kMainWindow, typeAndPress(QStringLiteral("Er ist mit ihr da."), Qt::Key_S, Qt::AltModifier))
            .Expect(kMessageWindow, readMessage(messages))
            .Expect(kStatistics, readStatistics(rows, remembered));
    } else {
        modal.Expect(kMessageWindow, readMessage(messages)).Expect(kMainWindow, expectRemembering(false));
    }
    modal.Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages.size(), 1);
    if (shipped) {
        QCOMPARE(messages[0], kSummaryHeading);
        QCOMPARE(rows, (QStringList{"da|Sonstiges|1", "er|Sonstiges|1", "ihr|Sonstiges|1", "mit|Sonstiges|1",
                                    "sein|Verb|1"}));
        QCOMPARE(remembered, QStringLiteral("5"));
    } else {
        QVERIFY2(messages[0].contains(QStringLiteral(u"\u201Egrundwortschatz.tsv\u201C")), qPrintable(messages[0]));
    }
}

// "tarnik FILE": the application object hands the first argument to the main window, which loads it on opening.
void TestLexicon::startFileIsLoadedOnOpening() {
    QTemporaryDir folder;
    CTarnikDlg dialog;
    dialog.m_startFiles = QStringList{writeFixture(folder, QStringLiteral("text.txt"), "Der Hund.\n")};
    QString shown;
    ModalHelper modal;
    modal
        .Expect(kMainWindow,
                [&shown](QWidget* window) {
                    auto* edit = findControl<QPlainTextEdit>(window, kTextEdit);
                    QVERIFY(edit);
                    shown = edit->toPlainText();
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(shown, QStringLiteral("Der Hund.\n"));
    QCOMPARE(CTarnikApp::StartFiles({QStringLiteral("tarnik")}), QStringList());
    QCOMPARE(CTarnikApp::StartFiles({QStringLiteral("tarnik"), QStringLiteral("/tmp/a b.txt"), QStringLiteral("b")}),
             (QStringList{QStringLiteral("/tmp/a b.txt"), QStringLiteral("b")}));
}

// "Wortschatz" is off without settings, and a main window opened later shows it as it was left.
void TestLexicon::wortschatzCheckBoxIsKept() {
    MainWindowSettings().clear();
    for (const bool before : {false, true}) {
        CTarnikDlg dialog;
        ModalHelper modal;
        modal.Expect(kMainWindow, expectWortschatz(before))
            .Expect(kMainWindow, press(Qt::Key_W, Qt::AltModifier))
            .Expect(kMainWindow, expectWortschatz(!before))
            .Expect(kMainWindow, press(Qt::Key_Escape));
        dialog.DoModal();
        QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
        QCOMPARE(MainWindowSettings().value(QStringLiteral("wortschatz")).toBool(), !before);
    }
    MainWindowSettings().clear();
}

// With "Wortschatz" on, a form of one reading is settled without a question and counted beside the figures, a
// form of several readings is asked with the readings in the reason line, and a compound of one of its nouns with
// the compound's lemma.
void TestLexicon::wortschatzSettlesAndAsks() {
    MainWindowSettings().clear();
    QTemporaryDir folder;
    CTarnikDlg dialog;
    dialog.m_strWortschatz =
        writeFixture(folder, QStringLiteral("wortschatz.tsv"),
                     kHeader + "Hunde\tHund\tSubstantiv\nwei\xC3\x9F\twei\xC3\x9F\tAdjektiv\n"
                               "wei\xC3\x9F\twissen\tVerb\nVerwaltungen\tVerwaltung\tSubstantiv\n");
    QStringList reasons;
    QStringList messages;
    QStringList rows;
    QString fromWortschatz;
    ModalHelper modal;
    modal.Expect(kMainWindow, press(Qt::Key_W, Qt::AltModifier))
        .Expect(kMainWindow,
                typeAndPress(QStringLiteral(u"Hunde wei\u00DF. Paketverwaltungen"), Qt::Key_S, Qt::AltModifier));
    for (int question = 0; question < 2; ++question) {
        modal.Expect(kNewWord, [&reasons](QWidget* window) {
            auto* line = findControl<QPlainTextEdit>(window, kReasonEdit);
            QVERIFY(line);
            reasons.append(line->toPlainText());
            keyToFocus(window, Qt::Key_Return);
        });
    }
    modal.Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [&](QWidget* window) {
                    auto* view = findControl<QTableView>(window, kWordList);
                    auto* figure = findControl<QLineEdit>(window, kWortschatzEdit);
                    QVERIFY(view && figure && figure->isVisible());
                    rows = shownRows(view);
                    fromWortschatz = figure->text();
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMainWindow, press(Qt::Key_W, Qt::AltModifier))
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, confirm())
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics,
                [](QWidget* window) {
                    auto* figure = findControl<QLineEdit>(window, kWortschatzEdit);
                    QVERIFY(figure && !figure->isVisible()); // a run without it shows no count of it
                    keyToFocus(window, Qt::Key_Escape);
                })
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(reasons,
             (QStringList{QStringLiteral(u"Wortschatz: \u00BBwei\u00DF\u00AB Adjektiv oder \u00BBwissen\u00AB Verb"),
                          QStringLiteral(u"Kompositum: \u2026verwaltungen zu \u2026verwaltung")}));
    QCOMPARE(messages.value(0), kSummaryHeading + QStringLiteral(u"wei\u00DF, Paketverwaltungen, "));
    QCOMPARE(rows, (QStringList{"Hund|Substantiv|1", "Paketverwaltung|Substantiv|1",
                                QStringLiteral(u"wei\u00DF|Adjektiv|1")}));
    QCOMPARE(fromWortschatz, QStringLiteral("1"));
    MainWindowSettings().clear();
}

// A Wortschatz that cannot be read is named in a message, and no analysis runs until the box is off.
void TestLexicon::damagedWortschatzIsNamed() {
    MainWindowSettings().clear();
    QTemporaryDir folder;
    CTarnikDlg dialog;
    dialog.m_strWortschatz =
        writeFixture(folder, QStringLiteral("wortschatz.tsv.gz"), QByteArray("\x1F\x8B\x08\0abc", 7));
    QStringList messages;
    ModalHelper modal;
    modal.Expect(kMainWindow, press(Qt::Key_W, Qt::AltModifier))
        .Expect(kMainWindow, typeAndPress(QStringLiteral("Hunde"), Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kMainWindow, expectWortschatz(true))
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral(u"\u201Ewortschatz.tsv.gz\u201C")) &&
                 messages[0].contains(QStringLiteral(u"besch\u00E4digt")),
             qPrintable(messages[0]));
    MainWindowSettings().clear();
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestLexicon>(argc, argv);
}

#include "tst_lexicon.moc"

// The statistics window shows how many words each layer settled, each count only beside a run that used its layer:
// a run with nothing in use shows none of them, and "Eigene:" and "Grundwortschatz:" add up to "Gemerkt:".
void TestLexicon::layerCountsAreShown() {
    MainWindowSettings().clear();
    QTemporaryDir folder;
    CTarnikDlg dialog;
    dialog.m_strBasicLexicon = QStringLiteral(TARNIK_LEXICON_DIR "/grundwortschatz.tsv");
    dialog.m_strWortschatz =
        writeFixture(folder, QStringLiteral("wortschatz.tsv"), kHeader + "Hunde\tHund\tSubstantiv\n");
    QStringList shown; // per run: "Gemerkt Eigene Grundwortschatz Wortschatz", "-" for a hidden figure
    const auto readLayers = [&shown](QWidget* window) {
        QStringList figures;
        for (const int id : {kRememberedEdit, kOwnLayerEdit, kBasicLayerEdit, kWortschatzEdit}) {
            auto* figure = findControl<QLineEdit>(window, id);
            QVERIFY(figure);
            figures.append(figure->isVisible() ? figure->text() : QStringLiteral("-"));
        }
        shown.append(figures.join(u' '));
        keyToFocus(window, Qt::Key_Escape);
    };
    QStringList messages;
    ModalHelper modal;
    modal.Expect(kMainWindow, typeAndPress(QStringLiteral("Xaver ist mit Hunde"), Qt::Key_S, Qt::AltModifier));
    for (int question = 0; question < 4; ++question) {
        modal.Expect(kNewWord, confirm());
    }
    modal.Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readLayers)
        .Expect(kMainWindow, press(Qt::Key_G, Qt::AltModifier))
        .Expect(kMainWindow, press(Qt::Key_W, Qt::AltModifier))
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kNewWord, confirm())
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readLayers)
        .Expect(kMainWindow, press(Qt::Key_S, Qt::AltModifier))
        .Expect(kMessageWindow, readMessage(messages))
        .Expect(kStatistics, readLayers)
        .Expect(kMainWindow, press(Qt::Key_Escape));
    dialog.DoModal();
    QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
    // The third run finds "Xaver" and "Hunde" where the second one filed them, in the own lexicon.
    QCOMPARE(shown, (QStringList{"0 - - -", "2 0 2 1", "4 2 2 0"}));
    MainWindowSettings().clear();
}
