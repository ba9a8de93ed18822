// load_bench: loading a 10 MB file into the main window, from the call of LoadFile until the edit field holds the
// text and has painted it once. Goal: under 2 s, for the Windows-1252 file and for its UTF-8 version.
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
        if (!target.open(QIODevice::WriteOnly) ||
            target.write(
                FromWindows1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).toUtf8()) <
                0) {
            std::fprintf(stderr, "load_bench: cannot write %s\n", qPrintable(utf8));
            return false;
        }
        target.close();

        std::printf("platform %s, %d runs per file, goal < %.1f s from LoadFile until the edit field has painted\n",
                    qPrintable(QGuiApplication::platformName()), m_runs, kGoalSeconds);
        bool allPassed = true;
        for (const auto& [label, path] : {std::pair{"Windows-1252", windows1252}, std::pair{"UTF-8", utf8}}) {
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
            const bool passed = total < kGoalSeconds && characters > 0;
            allPassed = allPassed && passed;
            std::printf("%-12s %9lld bytes, %9lld characters shown: median %.3f s (min %.3f, max %.3f), of it "
                        "reading+decoding %.3f s  %s\n",
                        label, static_cast<long long>(QFileInfo(path).size()), static_cast<long long>(characters),
                        total, *std::min_element(totals.begin(), totals.end()),
                        *std::max_element(totals.begin(), totals.end()), Median(decodes), passed ? "PASS" : "FAIL");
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
