// rest_bench: a text of distinct words through the real windows, every proposal taken by "Rest übernehmen". The
// text is loaded into the main window; from the click on "Statistik" the first "Neues Wort" window gets "Rest
// übernehmen" and "Ja", the summary of the words asked is closed as soon as it is shown, and the clock stops when
// the statistics window is shown. Goal: within 3 s for 10 MB.
//
//     rest_bench [TEXT]     (default /tmp/distinct-words/10mb.txt, made by bench/make-distinct-words.py 10 TEXT)
//
// Runs on whatever platform Qt is given (QT_QPA_PLATFORM=offscreen, or a display), RUNS times (default 3); the
// median is judged. Prints when the first question, the summary and the statistics window came, so a slow result
// shows whether the run or a window is slow. Exit status 0 when the goal is met. Settings stay in Qt's test folder.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include "EveryModalWindow.h"
#include "ModalHelper.h"
#include "ProgramWindows.h"
#include "WindowDriving.h"
#include "toolkit/CWinApp.h"
#include "toolkit/Constants.h"
#include "windows/DialogNeuIds.h"
#include "windows/StatistikIds.h"
#include "windows/TarnikDlg.h"

namespace {

constexpr double kGoalSeconds = 3.0;

struct Sample {
    double asked = -1;   // the first "Neues Wort" window is the active modal window
    double summary = -1; // the summary of the words asked is
    double shown = -1;   // the statistics window is shown
    int rows = 0;        // rows of its list
};

double Seconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// Notes when the statistics window is shown: the modal helpers only see it once its event loop runs.
class ShownWatch : public QObject {
public:
    ShownWatch(const QElapsedTimer& clock, double& shown) : m_clock(clock), m_shown(shown) {
        qApp->installEventFilter(this);
    }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    ShownWatch(const ShownWatch&) = delete;
    ShownWatch& operator=(const ShownWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_shown < 0 && watched->objectName() == kStatistics) {
            m_shown = Seconds(m_clock);
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    double& m_shown;
};

Sample RunOnce(const QString& path) {
    Sample sample;
    QElapsedTimer clock;
    const ShownWatch watch(clock, sample.shown);
    EveryModalWindow acceptRest(kNewWord, [&](QWidget* window) {
        if (sample.asked < 0) {
            sample.asked = Seconds(clock);
        }
        if (auto* button = window->findChild<QPushButton*>(QString::number(dialog_neu::kAcceptRestButton))) {
            button->click();
        }
    });
    EveryModalWindow messages(kMessageWindow, [&](QWidget* window) {
        if (auto* yes = window->findChild<QPushButton*>(QString::number(IDYES))) {
            yes->click(); // "Rest übernehmen" asks first
            return;
        }
        if (sample.summary < 0) {
            sample.summary = Seconds(clock);
        }
        QTest::keyClick(window, Qt::Key_Return);
    });
    EveryModalWindow statistics(kStatistics, [&](QWidget* window) {
        const auto* view = window->findChild<QTableView*>(QString::number(statistik::kWordList));
        sample.rows = view != nullptr ? view->model()->rowCount() : -1;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    CTarnikDlg dialog;
    ModalHelper modal;
    modal.Expect(kMainWindow, [&](QWidget* window) {
        dialog.LoadFile(path);
        auto* start = window->findChild<QPushButton*>(QString::number(tarnik_dlg::kStatisticsButton));
        if (start == nullptr) {
            std::fprintf(stderr, "rest_bench: no \"Statistik\" button\n");
            std::exit(2);
        }
        clock.start();
        start->click(); // returns when the statistics window is closed
        window->close();
    });
    dialog.DoModal();
    return sample;
}

class BenchApp : public CWinApp {
public:
    BenchApp(QString path, int runs) : m_path(std::move(path)), m_runs(runs) {}

    bool InitInstance() override {
        if (!QFileInfo(m_path).isFile()) {
            std::fprintf(stderr, "rest_bench: %s is missing (python3 bench/make-distinct-words.py 10 %s)\n",
                         qPrintable(m_path), qPrintable(m_path));
            return false;
        }
        std::printf("platform %s, %s (%lld bytes), %d runs, goal: statistics window within %.1f s of \"Statistik\"\n",
                    qPrintable(QGuiApplication::platformName()), qPrintable(m_path),
                    static_cast<long long>(QFileInfo(m_path).size()), m_runs, kGoalSeconds);
        std::vector<double> shown;
        for (int run = 0; run < m_runs; ++run) {
            const Sample sample = RunOnce(m_path);
            std::printf("run %d: first question %.3f s, summary %.3f s, statistics window %.3f s, %d rows\n", run + 1,
                        sample.asked, sample.summary, sample.shown, sample.rows);
            std::fflush(stdout);
            shown.push_back(sample.shown < 0 ? 1e9 : sample.shown);
        }
        std::sort(shown.begin(), shown.end());
        const double median = shown[shown.size() / 2];
        m_passed = median <= kGoalSeconds;
        std::printf("median %.3f s  %s\n", median, m_passed ? "PASS" : "FAIL");
        return false;
    }

    bool Passed() const { return m_passed; }

private:
    QString m_path;
    int m_runs;
    bool m_passed = false;
};

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    const char* runs = std::getenv("RUNS");
    BenchApp app(QString::fromLocal8Bit(argc > 1 ? argv[1] : "/tmp/distinct-words/10mb.txt"),
                 runs != nullptr ? std::max(1, std::atoi(runs)) : 3);
    app.Run(argc, argv);
    return app.Passed() ? 0 : 1;
}
