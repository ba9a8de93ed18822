// load_bench: loading a file into the main window, from the call of LoadFile until the edit field holds the text and
// has painted it once. Goal: under 2 s for a 10 MB file (Windows-1252, and its UTF-8 version), and under 10 s for the
// worst shapes the program accepts (one single line and short lines at the size limit, a 1 MB file with a NUL byte in
// every 27).
//
//     load_bench [CORPUS_DIR]      (default $TARNIK_CORPUS, else /tmp/corpus; needs 10mb.txt from make-corpus.sh)
//
// Runs on whatever platform Qt is given (QT_QPA_PLATFORM=offscreen, or a display). Each file is loaded RUNS times
// (default 3) into a fresh main window; the median is judged. Besides the total it prints the share of reading and
// decoding the bytes (done again outside the window), so a slow result shows whether the file or the edit is slow.
// Exit status 0 when every file meets the goal.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "toolkit/CWinApp.h"
#include "toolkit/FileText.h"
#include "toolkit/Windows1252.h"
#include "windows/TarnikDlg.h"

namespace {

constexpr double kGoalSeconds = 2.0;
constexpr double kShapeGoalSeconds = 10.0;

struct Sample {
    double totalSeconds = 0;  // LoadFile until painted
    double decodeSeconds = 0; // reading the file and decoding it, alone
    qsizetype characters = 0; // what the edit field holds afterwards
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Opens a main window, loads `path` into it once it is shown and closes it after the edit field has painted.
Sample LoadOnce(const QString& path) {
    Sample sample;
    CTarnikDlg dialog;
    ModalHelper modal;
    modal.Expect(kMainWindow, [&](QWidget* window) {
        auto* edit = window->findChild<QPlainTextEdit*>(QString::number(tarnik_dlg::kTextEdit));
        if (edit == nullptr) {
            std::fprintf(stderr, "load_bench: no main window with edit 1000\n");
            std::exit(2);
        }
        QElapsedTimer timer;
        timer.start();
        dialog.LoadFile(path);
        edit->viewport()->repaint(); // paints now, with the layout the new text needs
        sample.totalSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        sample.characters = edit->document()->characterCount() - 1; // without the document's final separator
        window->close();
    });
    dialog.DoModal();

    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "load_bench: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    const QByteArray bytes = file.readAll();
    const QString text = file_text::Decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    sample.decodeSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (text.size() != sample.characters) {
        std::fprintf(stderr, "load_bench: the edit field shows %lld of %lld characters\n",
                     static_cast<long long>(sample.characters), static_cast<long long>(text.size()));
        sample.characters = 0;
    }
    return sample;
}

class BenchApp : public CWinApp {
public:
    BenchApp(QString corpus, int runs) : m_corpus(std::move(corpus)), m_runs(runs) {}

    bool InitInstance() override {
        const QString windows1252 = QDir(m_corpus).filePath(QStringLiteral("10mb.txt"));
        QFile source(windows1252);
        if (!source.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "load_bench: %s is missing (run bench/make-corpus.sh %s)\n", qPrintable(windows1252),
                         qPrintable(m_corpus));
            return false;
        }
        const QByteArray bytes = source.readAll();
        QTemporaryDir folder;
        const QString utf8 = QDir(folder.path()).filePath(QStringLiteral("10mb-utf8.txt"));
        QFile target(utf8);
        // Its UTF-8 version, cut to the size limit (an umlaut takes two bytes there).
        QString text = FromWindows1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (const qsizetype over = text.toUtf8().size() - static_cast<qsizetype>(CTarnikDlg::kMaxFileSize); over > 0) {
            text.truncate(text.size() - over);
        }
        if (!target.open(QIODevice::WriteOnly) || target.write(text.toUtf8()) < 0) {
            std::fprintf(stderr, "load_bench: cannot write %s\n", qPrintable(utf8));
            return false;
        }
        target.close();

        // The worst shapes at the size limit: one single line, many short lines, and a binary file's NUL bytes.
        // They are judged against the promise that any accepted file appears within kShapeGoalSeconds.
        const auto limit = static_cast<qsizetype>(CTarnikDlg::kMaxFileSize);
        const QByteArray words = bytes.left(std::min<qsizetype>(bytes.size(), limit));
        QByteArray oneLine = words;
        oneLine.replace('\n', ' ').replace('\r', ' ');
        QByteArray shortLines = QByteArray("Hund Katze\n").repeated(limit / 11);
        QByteArray nulBytes = words.left(1 << 20);
        for (qsizetype i = 13; i < nulBytes.size(); i += 27) {
            nulBytes[i] = '\0';
        }
        const std::vector<std::pair<QByteArray, QByteArray>> shapes = {
            {"one line", oneLine.repeated(limit / oneLine.size() + 1).left(limit - 1024)},
            {"short lines", shortLines},
            {"NUL bytes", nulBytes}};

        std::printf("platform %s, %d runs per file, goal < %.1f s (10 MB files) and < %.1f s (shapes) from LoadFile "
                    "until the edit field has painted\n",
                    qPrintable(QGuiApplication::platformName()), m_runs, kGoalSeconds, kShapeGoalSeconds);
        std::vector<std::tuple<QByteArray, QString, double>> files = {{"Windows-1252", windows1252, kGoalSeconds},
                                                                      {"UTF-8", utf8, kGoalSeconds}};
        for (const auto& [label, content] : shapes) {
            const QString path = QDir(folder.path()).filePath(QString::fromLatin1(label) + QStringLiteral(".txt"));
            QFile shape(path);
            if (!shape.open(QIODevice::WriteOnly) || shape.write(content) != content.size()) {
                std::fprintf(stderr, "load_bench: cannot write %s\n", qPrintable(path));
                return false;
            }
            files.emplace_back(label, path, kShapeGoalSeconds);
        }
        bool allPassed = true;
        for (const auto& [label, path, goal] : files) {
            std::vector<double> totals;
            std::vector<double> decodes;
            qsizetype characters = 0;
            for (int run = 0; run < m_runs; ++run) {
                const Sample sample = LoadOnce(path);
                totals.push_back(sample.totalSeconds);
                decodes.push_back(sample.decodeSeconds);
                characters = sample.characters;
            }
            const double total = Median(totals);
            const bool passed = total < goal && characters > 0;
            allPassed = allPassed && passed;
            std::printf("%-12s %9lld bytes, %9lld characters shown: median %.3f s (min %.3f, max %.3f), of it "
                        "reading+decoding %.3f s  %s\n",
                        label.constData(), static_cast<long long>(QFileInfo(path).size()),
                        static_cast<long long>(characters), total, *std::min_element(totals.begin(), totals.end()),
                        *std::max_element(totals.begin(), totals.end()), Median(decodes), passed ? "PASS" : "FAIL");
            std::fflush(stdout);
        }
        m_passed = allPassed;
        return false;
    }

    bool Passed() const { return m_passed; }

private:
    QString m_corpus;
    int m_runs;
    bool m_passed = false;
};

} // namespace

int main(int argc, char** argv) {
    const char* fromEnvironment = std::getenv("TARNIK_CORPUS");
    QString corpus = argc > 1 ? QString::fromLocal8Bit(argv[1])
                              : QString::fromLocal8Bit(fromEnvironment != nullptr ? fromEnvironment : "/tmp/corpus");
    const char* runs = std::getenv("RUNS");
    BenchApp app(std::move(corpus), runs != nullptr ? std::max(1, std::atoi(runs)) : 3);
    app.Run(argc, argv);
    return app.Passed() ? 0 : 1;
}
