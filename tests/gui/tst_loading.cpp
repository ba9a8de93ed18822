// Loading a file into the main window through "&Laden" and by dropping it: the file dialog is answered like a user
// would (typing the name), the text is read from edit 1000, and where the bytes matter the analysis is run so the
// words it asks about show what it was given.

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <stop_token>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "EveryModalWindow.h"
#include "FailingDevice.h"
#include "FixtureFiles.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/CWinApp.h"
#include "windows/TarnikDlg.h"

namespace {

using dialog_neu::kWordEdit;
using tarnik_dlg::kTextEdit;

const QString kNoText = QStringLiteral(u"Kein g\u00FCltiger Text.");
const QString kChooseFile = QStringLiteral(u"G\u00FCltige Datei ausw\u00E4hlen !");

// The same three words with umlauts and sharp s, and their bytes in the encodings a file may come in.
const QString kUmlautText = QStringLiteral(u"M\u00E4dchen \u00FCber Stra\u00DFe");
const QStringList kUmlautWords = {QStringLiteral(u"M\u00E4dchen"), QStringLiteral(u"\u00FCber"),
                                  QStringLiteral(u"Stra\u00DFe")};
const QByteArray kUmlautWindows1252("M\xE4"
                                    "dchen \xFC"
                                    "ber Stra\xDF"
                                    "e");
const QByteArray kUmlautUtf8("M\xC3\xA4"
                             "dchen \xC3\xBC"
                             "ber Stra\xC3\x9F"
                             "e");

QByteArray Utf16(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const auto hi = static_cast<char>(c.unicode() >> 8);
        const auto lo = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(littleEndian ? lo : hi).append(littleEndian ? hi : lo);
    }
    return bytes;
}

// 250 bytes: 15 lines "Hund Katze Maus" and a last line "Hund Ende", so the last 50 bytes carry a word of their own.
QByteArray TwoHundredFiftyBytes() {
    QByteArray bytes = QByteArray("Hund Katze Maus\n").repeated(15) + "Hund Ende\n";
    Q_ASSERT(bytes.size() == 250);
    return bytes;
}

QPlainTextEdit* TextEdit(QWidget* mainWindow) {
    return findControl<QPlainTextEdit>(mainWindow, kTextEdit);
}

// Types `text` into `widget` key by key; a character without a key of its own (U+FFFD) comes as the text of an
// unknown key, as an input method sends it.
void TypeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// A file whose name on disk is the bytes `nativeName`, in `folder`, holding `bytes`; removed again when the object
// is destroyed (QTemporaryDir cannot remove a name that is not valid in the system's encoding).
class NativeFile {
public:
    NativeFile(const QTemporaryDir& folder, const QByteArray& nativeName, const QByteArray& bytes)
        : m_path(QFile::encodeName(folder.path()) + '/' + nativeName), m_shownName(QFile::decodeName(nativeName)) {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) != bytes.size()) {
            QTest::qFail("cannot write fixture with a native name", __FILE__, __LINE__);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~NativeFile() { ::unlink(m_path.constData()); }
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // The name as Qt shows it (U+FFFD for each byte the system's encoding lacks).
    QString ShownName() const { return m_shownName; }

private:
    QByteArray m_path;
    QString m_shownName;
};

// Opens the named pipe `path` for writing once `after` has passed and closes it again, so that a reader blocked in
// opening it is let go (the loaded text is then empty) instead of hanging the test.
class LateWriter {
public:
    LateWriter(QByteArray path, std::chrono::milliseconds after)
        : m_thread([path = std::move(path), after](const std::stop_token& stop) {
              const auto start = std::chrono::steady_clock::now();
              while (!stop.stop_requested() &&
                     std::chrono::steady_clock::now() - start < after + std::chrono::seconds(3)) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (std::chrono::steady_clock::now() - start < after) {
                      continue;
                  }
                  if (const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                      ::close(fd);
                      return;
                  }
              }
          }) {}

private:
    std::jthread m_thread;
};

// Queues the steps of a session with the main window on one ModalHelper. Each step waits for the window it acts on,
// so they run in the order they were queued, nested windows included.
class Session {
public:
    // Presses Alt+L in the main window and types `path` into the file dialog's name field, then Enter.
    Session& Load(const QString& path) {
        PressInMain(Qt::Key_L);
        m_modal.Expect(kFileDialogWindow, [path](QWidget* window) {
            auto* name = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setFocus();
            TypeInto(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        return *this;
    }

    // Presses Alt+L in the main window, keeps the file dialog's folder and name filters (the chosen one first) and
    // presses Escape in it.
    Session& InspectLoad(QString* folder, QStringList* filters) {
        PressInMain(Qt::Key_L);
        m_modal.Expect(QStringLiteral("CFileDialog"), [folder, filters](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            *folder = dialog->directory().absolutePath();
            *filters = QStringList{dialog->selectedNameFilter()} + dialog->nameFilters();
            keyToFocus(window, Qt::Key_Escape);
        });
        return *this;
    }

    // Presses Alt+L in the main window and Escape in the file dialog.
    Session& CancelLoad() {
        PressInMain(Qt::Key_L);
        m_modal.Expect(kFileDialogWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
        return *this;
    }

    // Drops `path` as a file URL (with the URL as plain text too, as file managers send it) onto the main window,
    // or onto the viewport of its edit field.
    Session& Drop(const QString& path, bool ontoEdit) { return Drop(QStringList{path}, ontoEdit); }
    Session& Drop(const QStringList& paths, bool ontoEdit) {
        m_modal.Expect(kMainWindow, [paths, ontoEdit](QWidget* window) {
            QPlainTextEdit* edit = TextEdit(window);
            QVERIFY(edit);
            QWidget* target = ontoEdit ? edit->viewport() : window;
            const QPoint at = ontoEdit ? edit->viewport()->rect().center() : QPoint(2, 2);
            QMimeData files;
            QList<QUrl> urls;
            QStringList lines;
            for (const QString& path : paths) {
                urls.append(QUrl::fromLocalFile(path));
                lines.append(urls.constLast().toString());
            }
            files.setUrls(urls);
            files.setText(lines.join(u'\n'));
            QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
        });
        return *this;
    }

    // Types `text` at the end of the edit field, as the user would before loading.
    Session& Type(const QString& text) {
        m_modal.Expect(kMainWindow, [text](QWidget* window) {
            QPlainTextEdit* edit = TextEdit(window);
            QVERIFY(edit);
            edit->setFocus();
            edit->moveCursor(QTextCursor::End);
            QTest::keyClicks(edit, text);
        });
        return *this;
    }

    // Closes the next message with Enter and keeps its text in `*text`.
    Session& Message(QString* text) {
        m_modal.Expect(kMessageWindow, [text](QWidget* window) {
            *text = messageText(window);
            keyToFocus(window, Qt::Key_Return);
        });
        return *this;
    }

    // Presses Alt+S and confirms `decisions` "Neues Wort" windows with Enter, keeping the words they show in
    // `*asked`; then keeps the summary message's text in `*summary` and closes the statistics window.
    Session& Analyse(qsizetype decisions, QStringList* asked, QString* summary) {
        PressInMain(Qt::Key_S);
        for (qsizetype i = 0; i < decisions; ++i) {
            m_modal.Expect(kNewWord, [asked](QWidget* window) {
                auto* word = window->findChild<QLineEdit*>(QString::number(kWordEdit));
                QVERIFY(word);
                asked->append(word->text());
                keyToFocus(window, Qt::Key_Return);
            });
        }
        Message(summary);
        m_modal.Expect(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
        return *this;
    }

    // Presses Alt+S when the text is empty and keeps the text of the message that refuses it in `*message`.
    Session& AnalyseRefused(QString* message) {
        PressInMain(Qt::Key_S);
        return Message(message);
    }

    // Runs `action` on the main window at this point; `active`: with the window active, for keys.
    Session& InMain(ModalHelper::Action action, bool active = false) {
        m_modal.Expect(kMainWindow, [action = std::move(action), active](QWidget* window) {
            if (active) {
                window->activateWindow();
                QTRY_VERIFY(window->isActiveWindow());
            }
            action(window);
        });
        return *this;
    }

    // Presses Alt+S, confirms every "Neues Wort" window with Enter, keeping "word: reason" of each in `*reasons`,
    // closes the summary and keeps the statistics window's rows, every column, in `*rows`.
    Session& AnalyseAll(QStringList* reasons, QStringList* rows) {
        PressInMain(Qt::Key_S);
        m_every = std::make_unique<EveryModalWindow>(kNewWord, [reasons](QWidget* window) {
            auto* word = window->findChild<QLineEdit*>(QString::number(kWordEdit));
            auto* reason = window->findChild<QPlainTextEdit*>(QString::number(dialog_neu::kReasonEdit));
            QVERIFY(word && reason);
            reasons->append(word->text() + QStringLiteral(": ") + reason->toPlainText());
            keyToFocus(window, Qt::Key_Return);
        });
        Message(&m_summary);
        m_modal.Expect(kStatistics, [rows](QWidget* window) {
            auto* view = findControl<QTableView>(window, statistik::kWordList);
            QVERIFY(view);
            *rows = shownRows(view, view->model()->columnCount());
            keyToFocus(window, Qt::Key_Escape);
        });
        return *this;
    }

    // Keeps the edit field's text in `*text` at this point.
    Session& Read(QString* text) {
        m_modal.Expect(kMainWindow, [text](QWidget* window) {
            QPlainTextEdit* edit = TextEdit(window);
            QVERIFY(edit);
            *text = edit->toPlainText();
        });
        return *this;
    }

    // Queues Escape on the main window, runs `dialog` and checks every step ran.
    void Run(CTarnikDlg& dialog) {
        m_modal.Expect(kMainWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
        dialog.DoModal();
        QVERIFY2(m_modal.Finished(), qPrintable(m_modal.Pending()));
    }

private:
    void PressInMain(Qt::Key key) {
        m_modal.Expect(kMainWindow, [key](QWidget* window) {
            // A mnemonic only works in the active window, and the offscreen platform does not activate the owner
            // again when the file dialog closes.
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            keyToFocus(window, key, Qt::AltModifier);
        });
    }

    ModalHelper m_modal;
    std::unique_ptr<EveryModalWindow> m_every;
    QString m_summary;
};

// The words of the summary message, in the order they were asked about.
QStringList SummaryWords(const QString& summary) {
    if (!summary.startsWith(kSummaryHeading)) {
        return {QStringLiteral("<no summary: %1>").arg(summary)};
    }
    QStringList words = summary.mid(kSummaryHeading.size()).split(QStringLiteral(", "));
    if (!words.isEmpty() && words.constLast().isEmpty()) {
        words.removeLast();
    }
    return words;
}

} // namespace

class TestLoading : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void loadsFileAsText_data();
    void loadsFileAsText();
    void cancelKeepsLoadedText();
    void fileDialogOpensInLastFolder();
    void failedLoadKeepsText_data();
    void failedLoadKeepsText();
    void loadsNameThatIsNotUtf8();
    void dropLoadsLikeLaden_data();
    void dropLoadsLikeLaden();
    void loadsSeveralFilesAsCorpus_data();
    void loadsSeveralFilesAsCorpus();
};

void TestLoading::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

void TestLoading::loadsFileAsText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");     // the edit field's text afterwards
    QTest::addColumn<QStringList>("asked"); // the words "&Statistik" then asks about, in order

    QTest::newRow("Windows-1252 with umlauts") << kUmlautWindows1252 << kUmlautText << kUmlautWords;
    QTest::newRow("Windows-1252 quotes and euro sign")
        << QByteArray("\x84Preis\x93 5 \x80") << QStringLiteral(u"\u201EPreis\u201C 5 \u20AC")
        << QStringList{QStringLiteral("Preis")};
    QTest::newRow("UTF-8 without byte-order mark") << kUmlautUtf8 << kUmlautText << kUmlautWords;
    // The edit field keeps every character; only the analysis reads one Windows-1252 lacks as a separator.
    QTest::newRow("UTF-8 with a character Windows-1252 lacks")
        << QByteArray("Hund \xE4\xB8\xAD Katze") << QStringLiteral(u"Hund \u4E2D Katze")
        << QStringList{QStringLiteral("Hund"), QStringLiteral("Katze")};
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + kUmlautUtf8 << kUmlautText << kUmlautWords;
    QTest::newRow("UTF-16 little endian") << Utf16(kUmlautText, true) << kUmlautText << kUmlautWords;
    QTest::newRow("UTF-16 big endian") << Utf16(kUmlautText, false) << kUmlautText << kUmlautWords;
    // An odd last byte was dropped without a sign.
    QTest::newRow("UTF-16 with an odd last byte")
        << Utf16(QStringLiteral("Hund"), true) + 'x' << QStringLiteral(u"Hund\uFFFD")
        << QStringList{QStringLiteral("Hund")};
    QTest::newRow("UTF-16 with an unpaired surrogate")
        << Utf16(QStringLiteral("Hund") + QChar(0xD800) + QStringLiteral(" Katze"), false)
        << QStringLiteral(u"Hund\uFFFD Katze") << QStringList{QStringLiteral("Hund"), QStringLiteral("Katze")};
    // Reading in chunks once dropped the rest of a chunk after a zero byte; a zero byte separates words.
    QTest::newRow("zero byte separates and loses nothing")
        << QByteArray("ab\0cd", 5) << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cd")};
    QTest::newRow("zero bytes within the first 100 bytes")
        << QByteArray("Anfang\0", 7) + QByteArray(100, ' ') + QByteArray("\0Mitte\0 Schluss", 15)
        << QStringLiteral("Anfang") + QChar(0) + QString(100, u' ') + QChar(0) + QStringLiteral("Mitte") + QChar(0) +
               QStringLiteral(" Schluss")
        << QStringList{QStringLiteral("Anfang"), QStringLiteral("Mitte"), QStringLiteral("Schluss")};
    QTest::newRow("250 bytes arrive whole")
        << TwoHundredFiftyBytes() << QString::fromLatin1(TwoHundredFiftyBytes())
        << QStringList{QStringLiteral("Hund"), QStringLiteral("Katze"), QStringLiteral("Maus"), QStringLiteral("Ende")};
    QTest::newRow("empty file gives no text") << QByteArray() << QString() << QStringList();
}

void TestLoading::loadsFileAsText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QStringList, asked);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = writeFixture(folder, QStringLiteral("text.txt"), bytes);

    CTarnikDlg dialog;
    dialog.m_strText = QStringLiteral("vorher");
    QString text;
    QStringList askedInWindows;
    QString message;
    Session session;
    session.Load(path).Read(&text);
    if (asked.isEmpty()) {
        session.AnalyseRefused(&message);
    } else {
        session.Analyse(asked.size(), &askedInWindows, &message);
    }
    session.Run(dialog);

    QCOMPARE(text, shown);
    if (asked.isEmpty()) {
        QCOMPARE(message, kNoText);
    } else {
        QCOMPARE(askedInWindows, asked);
        QCOMPARE(SummaryWords(message), asked);
    }
}

// The file dialog opened in the working folder every time; it opens where the last file was loaded from, with
// all files shown and text files on offer.
void TestLoading::fileDialogOpensInLastFolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = writeFixture(folder, QStringLiteral("text.txt"), kUmlautWindows1252);
    const QStringList filters = {QStringLiteral("Alle Dateien (*)"), QStringLiteral("Alle Dateien (*)"),
                                 QStringLiteral("Textdateien (*.txt)")};

    CTarnikDlg dialog;
    QString firstFolder;
    QStringList firstFilters;
    QString nextFolder;
    QStringList nextFilters;
    QString message;
    Session session;
    session.InspectLoad(&firstFolder, &firstFilters).Message(&message).Load(path);
    session.InspectLoad(&nextFolder, &nextFilters).Message(&message);
    session.Run(dialog);

    QCOMPARE(firstFolder, QDir::currentPath());
    QCOMPARE(firstFilters, filters);
    QCOMPARE(nextFolder, QFileInfo(path).absolutePath());
    QCOMPARE(nextFilters, filters);
}

void TestLoading::cancelKeepsLoadedText() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = writeFixture(folder, QStringLiteral("text.txt"), kUmlautWindows1252);

    CTarnikDlg dialog;
    QString loaded;
    QString message;
    QString afterCancel;
    Session session;
    session.Load(path).Read(&loaded).CancelLoad().Message(&message).Read(&afterCancel);
    session.Run(dialog);

    QCOMPARE(loaded, kUmlautText);
    QCOMPARE(message, kChooseFile);
    QCOMPARE(afterCancel, kUmlautText);
}

void TestLoading::failedLoadKeepsText_data() {
    QTest::addColumn<QString>("name");   // of the file typed into the file dialog (or dropped, for a folder)
    QTest::addColumn<QString>("reason"); // a part of the message that says why
    QTest::addColumn<bool>("opened");    // whether the file was opened at all

    QTest::newRow("missing file") << QStringLiteral("fehlt.txt") << QStringLiteral("gibt es nicht") << true;
    QTest::newRow("folder") << QStringLiteral("Ordner") << QStringLiteral("Ordner") << true;
    QTest::newRow("unreadable file") << QStringLiteral("gesperrt.txt") << QStringLiteral("Berechtigung") << true;
    QTest::newRow("read fails half-way") << QStringLiteral("abgebrochen.txt") << QStringLiteral("Lesen") << true;
    // Refused by its size before it is opened, so a huge file never fills the memory.
    QTest::newRow("larger than the limit is refused unread")
        << QStringLiteral("riesig.txt") << QStringLiteral("%1 MB").arg(CTarnikDlg::kMaxFileSize / (1024 * 1024))
        << false;
    // Opening a named pipe waited until some program wrote to it, with the window frozen.
    QTest::newRow("named pipe without a writer") << QStringLiteral("pipe") << QStringLiteral("keine Daten") << true;
    // Loading a name with a byte that is not UTF-8 said the file did not exist; two such names that look alike
    // cannot be told apart, and the message says so.
    QTest::newRow("name shown alike for two files")
        << QStringLiteral(u"zwei\uFFFD.txt") << QStringLiteral("nicht darstellen") << true;
    // A device reads forever; the reading stops at the limit instead of filling the memory.
    QTest::newRow("endless device stops at the limit")
        << QStringLiteral("zero") << QStringLiteral("%1 MB").arg(CTarnikDlg::kMaxFileSize / (1024 * 1024)) << true;
}

void TestLoading::failedLoadKeepsText() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, opened);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path =
        name == QLatin1String("zero") ? QStringLiteral("/dev/zero") : QDir(folder.path()).filePath(name);
    const QByteArray content = TwoHundredFiftyBytes();
    bool isFolder = false;
    std::optional<LateWriter> writer;
    std::vector<std::unique_ptr<NativeFile>> alike;
    if (name == QLatin1String("Ordner")) {
        QVERIFY(QDir(folder.path()).mkdir(name));
        isFolder = true;
    } else if (name == QLatin1String("gesperrt.txt")) {
        writeFixture(folder, name, content);
        QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
        if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            QSKIP("the file stays readable after chmod 000 (running as root); the open failure is covered by the "
                  "missing file");
        }
    } else if (name == QLatin1String("abgebrochen.txt")) {
        writeFixture(folder, name, content);
    } else if (name == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        writer.emplace(QFile::encodeName(path), std::chrono::seconds(4));
    } else if (name.contains(QChar::ReplacementCharacter)) {
        alike.emplace_back(std::make_unique<NativeFile>(folder, "zwei\xFE.txt", content));
        alike.emplace_back(std::make_unique<NativeFile>(folder, "zwei\xFF.txt", content));
        QCOMPARE(alike.front()->ShownName(), name);
        QCOMPARE(alike.back()->ShownName(), name);
    } else if (name == QLatin1String("riesig.txt")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(CTarnikDlg::kMaxFileSize + 1)); // sparse: costs neither disk nor time
    }

    bool openerCalled = false;
    CTarnikDlg dialog(nullptr, [&](const QString& opening, QString* error) -> std::unique_ptr<CFile> {
        openerCalled = true;
        if (QFileInfo(opening).fileName() == QLatin1String("abgebrochen.txt")) {
            return std::make_unique<CFile>(std::make_unique<FailingDevice>(content, 150));
        }
        auto file = std::make_unique<CFile>();
        if (!file->Open(opening, CFile::modeRead, error)) {
            return nullptr;
        }
        return file;
    });
    // A text typed into the edit field and not yet taken into m_strText must survive too.
    dialog.m_strText = QStringLiteral(u"Vorher geladen \u00E4\n");
    QString before;
    QString message;
    QString after;
    Session session;
    session.Type(QStringLiteral("und getippt")).Read(&before);
    if (isFolder || path.startsWith(QLatin1String("/dev/"))) {
        session.Drop(path, false); // the file dialog opens a folder instead of choosing it, and hides devices
    } else {
        session.Load(path);
    }
    session.Message(&message).Read(&after);
    session.Run(dialog);

    QCOMPARE(before, QStringLiteral(u"Vorher geladen \u00E4\nund getippt"));
    QCOMPARE(after, before);
    QVERIFY2(message.contains(name), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(openerCalled, opened);
}

// A name with a byte that is not UTF-8 was refused as missing although the file exists.
void TestLoading::loadsNameThatIsNotUtf8() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const NativeFile file(folder, "bad\xFFname.txt", kUmlautWindows1252);
    QVERIFY(file.ShownName().contains(QChar::ReplacementCharacter));

    CTarnikDlg dialog;
    QString text;
    Session session;
    session.Load(QDir(folder.path()).filePath(file.ShownName())).Read(&text).Run(dialog);

    QCOMPARE(text, kUmlautText);
}

void TestLoading::dropLoadsLikeLaden_data() {
    QTest::addColumn<bool>("ontoEdit");
    QTest::newRow("onto the window") << false;
    QTest::newRow("onto the edit field") << true;
}

void TestLoading::dropLoadsLikeLaden() {
    QFETCH(bool, ontoEdit);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString first = writeFixture(folder, QStringLiteral("erste.txt"), kUmlautWindows1252);
    const QString second = writeFixture(folder, QStringLiteral("zweite.txt"), QByteArray("ab\0cd", 5));

    CTarnikDlg dialog;
    dialog.m_strText = QStringLiteral("vorher");
    QString afterFirst;
    QString afterSecond;
    QStringList asked;
    QString summary;
    Session session;
    session.Drop(first, ontoEdit).Read(&afterFirst).Drop(second, ontoEdit).Read(&afterSecond);
    session.Analyse(2, &asked, &summary);
    session.Run(dialog);

    QCOMPARE(afterFirst, kUmlautText); // replaced, not inserted at the drop point
    QCOMPARE(afterSecond, QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    QCOMPARE(asked, (QStringList{QStringLiteral("ab"), QStringLiteral("cd")}));
}

// The list of a corpus' files in the main window; nullptr while there is none.
QComboBox* FileList(QWidget* mainWindow) {
    auto* list = mainWindow->findChild<QComboBox*>(QStringLiteral("FileChoice"));
    return list != nullptr && list->isVisible() ? list : nullptr;
}

void TestLoading::loadsSeveralFilesAsCorpus_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("file dialog") << QStringLiteral("dialog");
    QTest::newRow("dropped") << QStringLiteral("drop");
    QTest::newRow("command line") << QStringLiteral("arguments");
}

// Two files load as a corpus: the window lists them and shows one at a time, edits go to the file shown, and the
// analysis reads both, the second file's first word at a sentence start, with a column per file. A single file
// loaded afterwards makes it one text again.
void TestLoading::loadsSeveralFilesAsCorpus() {
    QFETCH(QString, how);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString first = writeFixture(folder, QStringLiteral("eins.txt"), "Der Hund bellt");
    const QString second = writeFixture(folder, QStringLiteral("zwei.txt"), "Spielt der Hund");
    const QString single = writeFixture(folder, QStringLiteral("allein.txt"), "Hund");

    CTarnikDlg dialog;
    Session session;
    QRect fieldBefore;
    bool listBefore = true;
    session.InMain([&](QWidget* window) {
        fieldBefore = TextEdit(window)->geometry();
        listBefore = FileList(window) != nullptr;
    });
    if (how == u"dialog") {
        session.Load(QStringLiteral("\"%1\" \"%2\"").arg(first, second));
    } else if (how == u"drop") {
        session.Drop(QStringList{first, second}, false);
    } else {
        dialog.m_startFiles = QStringList{first, second};
    }
    QStringList names;
    QString label;
    QString shownFirst;
    QString shownSecond;
    bool fieldBelowList = false;
    session.Read(&shownFirst)
        .InMain(
            [&](QWidget* window) {
                QComboBox* list = FileList(window);
                QVERIFY(list);
                for (int i = 0; i < list->count(); ++i) {
                    names.append(list->itemText(i));
                }
                names.append(list->accessibleName());
                fieldBelowList = TextEdit(window)->geometry().top() > list->geometry().bottom();
                keyToFocus(window, Qt::Key_T, Qt::AltModifier);
                QCOMPARE(QApplication::focusWidget(), list);
                keyToFocus(window, Qt::Key_Down);
            },
            true);
    session.Read(&shownSecond).Type(QStringLiteral(" bellt"));
    QStringList reasons;
    QStringList rows;
    session.AnalyseAll(&reasons, &rows);
    bool againAfterSwitch = false;
    bool greyedAfterEdit = false;
    bool listAfterSingle = true;
    QRect fieldAfterSingle;
    session.InMain(
        [&](QWidget* window) {
            keyToFocus(window, Qt::Key_T, Qt::AltModifier);
            keyToFocus(window, Qt::Key_Up); // the other file shown: the corpus is the same
            auto* again = findControl<QAbstractButton>(window, tarnik_dlg::kLastAnalysisButton);
            againAfterSwitch = again->isEnabled();
            QPlainTextEdit* edit = TextEdit(window);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_X);
            greyedAfterEdit = !again->isEnabled();
        },
        true);
    session.Load(single).InMain([&](QWidget* window) {
        listAfterSingle = FileList(window) != nullptr;
        fieldAfterSingle = TextEdit(window)->geometry();
    });
    session.Run(dialog);

    QVERIFY(!listBefore || how == u"arguments"); // the command line's files load as the window opens
    QCOMPARE(names, (QStringList{"eins.txt", "zwei.txt", "Datei"}));
    QVERIFY(fieldBelowList);
    QCOMPARE(shownFirst, QStringLiteral("Der Hund bellt"));
    QCOMPARE(shownSecond, QStringLiteral("Spielt der Hund"));
    const QStringList spielt = reasons.filter(QStringLiteral("Spielt: "));
    QCOMPARE(spielt.size(), 1);
    QVERIFY2(spielt.constFirst().startsWith(QStringLiteral("Spielt: Satzanfang")), qPrintable(spielt.constFirst()));
    // Entry, class, frequency, rank, share, forms, then the two files: "bellt" once in each, the typed one included.
    const QStringList bellt = rows.filter(QRegularExpression(QStringLiteral("^bellen\\|")));
    QVERIFY2(bellt.size() == 1, qPrintable(rows.join(u' ')));
    QVERIFY2(bellt.constFirst().startsWith(QStringLiteral("bellen|Verb|2|")) &&
                 bellt.constFirst().endsWith(QStringLiteral("|1|1")),
             qPrintable(bellt.constFirst()));
    QVERIFY(againAfterSwitch);
    QVERIFY(greyedAfterEdit);
    QVERIFY(!listAfterSingle);
    // The field has its whole height back (with the command line's files, the list was there from the start).
    QCOMPARE(fieldAfterSingle.bottom(), fieldBefore.bottom());
    if (how != u"arguments") {
        QCOMPARE(fieldAfterSingle, fieldBefore);
    }
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestLoading>(argc, argv);
}

#include "tst_loading.moc"
