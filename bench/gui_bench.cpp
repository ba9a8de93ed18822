// gui_bench: the speed of the windows a user waits for, on the real windows (any Qt platform; offscreen or an X
// server). Not run by CTest; prints a table and PASS/FAIL against the goals, and exits 1 when a goal is missed.
//
//   decision   one "Neues Wort" window: DoModal with word, stem, class, sentence, progress and reason set, until it
//              has returned after Enter (pressed as soon as the window is the active modal window); goal: mean at
//              most 5 ms
//   back       "Zurück" at the last question of a 100 KB text (500 words asked before it): from the click until the
//              window of the question before is shown again, the analysis run again from the start meanwhile;
//              goal: at most 50 ms
//   open       a "Statistik" window over a text of 20,000 distinct words, every proposal accepted without a window:
//              from DoModal until the window is shown and until its list has painted; goal: under 1 s
//   scroll     Page Down through the 20,000 rows from the first to the last, the list repainted after every key;
//              goal: at most 16 ms a page (one frame at 60 Hz)
//   contexts   "Belege" for the commonest entry of a 10 MB German text (TARNIK_CORPUS/10mb.txt, see
//              bench/make-corpus.sh; skipped without it): from Alt+B in the statistics window until the list of
//              occurrences has painted; goal: under 300 ms

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <QtTest>

#include "EveryModalWindow.h"
#include "ProgramWindows.h"
#include "WindowDriving.h"
#include "toolkit/CWinApp.h"
#include "toolkit/Constants.h"
#include "windows/BelegeIds.h"
#include "windows/DecisionContext.h"
#include "windows/DialogNeu.h"
#include "windows/DialogNeuIds.h"
#include "windows/Statistik.h"

namespace {

constexpr int kDecisions = 200;
constexpr int kWarmUp = 10;
constexpr int kRows = 20000;
constexpr int kOpenRuns = 5;
constexpr double kDecisionGoalMs = 5.0;
constexpr double kOpenGoalMs = 1000.0;
constexpr double kPageGoalMs = 16.0;
constexpr int kBackRounds = 30;
constexpr std::size_t kBackTextBytes = 100 * 1024;
constexpr int kBackWordsAsked = 500;
constexpr double kBackGoalMs = 50.0;
constexpr int kContextRuns = 5;
constexpr double kContextsGoalMs = 300.0;

struct Summary {
    double min = 0;
    double median = 0;
    double mean = 0;
    double max = 0;
};

Summary Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {ms.front(), median, std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(n), ms.back()};
}

double ElapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The statistics window with every proposal accepted as it stands and the summary not shown, so that only the
// program's own work lies between DoModal and the window.
class AcceptingStatistik : public CStatistik {
private:
    Decision RequestDecision(const DecisionRequest& request) override {
        return Decision{std::string(request.stem), request.wordClass};
    }
    void ShowMessage(std::string_view) override {}
};

// Records when the statistics window is shown and when its list first paints.
class OpenWatch : public QObject {
public:
    explicit OpenWatch(const QElapsedTimer& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~OpenWatch() override { qApp->removeEventFilter(this); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    double shownMs = -1;
    double paintedMs = -1;
    int listPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && shownMs < 0 && watched->objectName() == kStatistics) {
            shownMs = ElapsedMs(m_clock);
        } else if (event->type() == QEvent::Paint && shownMs >= 0 &&
                   qobject_cast<QTableView*>(watched->parent()) != nullptr) {
            if (paintedMs < 0) {
                paintedMs = ElapsedMs(m_clock);
            }
            ++listPaints;
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

// A text of `count` distinct lower-case words that no suffix rule changes.
std::string DistinctWords(int count) {
    constexpr std::string_view kLetters = "abcdfghklm";
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += 'x';
        for (int n = i, digits = 0; digits < 5; n /= 10, ++digits) {
            text += kLetters[static_cast<std::size_t>(n % 10)];
        }
        text += ' ';
    }
    return text + '\n';
}

std::vector<double> MeasureDecisions() {
    std::vector<double> ms;
    EveryModalWindow enter(kNewWord, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    for (int i = 0; i < kWarmUp + kDecisions; ++i) {
        QElapsedTimer timer;
        timer.start();
        CDialogNeu dialog;
        dialog.m_strWord = "H\xE4user";
        dialog.m_strStem = "H\xE4user";
        dialog.m_nClass = 1;
        const std::string_view text = "Die H\xE4user am Fluss stehen seit langer Zeit leer.";
        const decision_context::Sentence sentence = decision_context::SentenceAround(text, 4, 6);
        dialog.m_strSentence = sentence.text;
        dialog.m_nMarkStart = sentence.markStart;
        dialog.m_nMarkLength = sentence.markLength;
        dialog.m_strProgress = decision_context::ProgressText(i + 1, 2, 9);
        dialog.m_nWordNumber = 2;
        dialog.m_nWordCount = 9;
        ProposalReason reason;
        reason.road = ProposalReason::Road::ClassRule;
        reason.ruleClass = WordClass::Substantiv;
        dialog.m_strReason = decision_context::ReasonText(reason);
        dialog.m_bCanGoBack = i > 0;
        dialog.DoModal();
        if (i >= kWarmUp) {
            ms.push_back(ElapsedMs(timer));
        }
    }
    return ms;
}

// The word a "Neues Wort" window asks about.
QString WordOf(QWidget* window) {
    const auto* word = window->findChild<QLineEdit*>(QString::number(dialog_neu::kWordEdit));
    return word != nullptr ? word->text() : QString();
}

// Clicks "Zurück" at the last question of a 100 KB text kWarmUp + kBackRounds times; measures from each click until
// the window of the question before is shown.
std::vector<double> MeasureBack() {
    std::string words = DistinctWords(kBackWordsAsked);
    words.pop_back();
    std::string text;
    while (text.size() < kBackTextBytes) {
        text += words;
    }
    text += "Schluss Ende\n";

    std::vector<double> ms;
    QElapsedTimer clock;
    bool armed = false;
    int rounds = 0;
    EveryModalWindow answer(kNewWord, [&](QWidget* window) {
        const QString word = WordOf(window);
        if (armed && word == QStringLiteral("Schluss")) {
            armed = false;
        }
        if (word == QStringLiteral("Ende") && rounds < kWarmUp + kBackRounds) {
            auto* back = window->findChild<QPushButton*>(QString::number(dialog_neu::kBackButton));
            if (back != nullptr && back->isEnabled()) {
                ++rounds;
                armed = true;
                clock.start();
                QTest::mouseClick(back, Qt::LeftButton);
                return;
            }
        }
        keyToFocus(window, Qt::Key_Return);
    });
    // The re-asked window counts as there when it is shown.
    class ShowFilter : public QObject {
    public:
        std::function<void()> shown;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->objectName() == kNewWord) {
                shown();
            }
            return false;
        }
    } filter;
    filter.shown = [&] {
        if (armed) {
            const double elapsed = ElapsedMs(clock);
            if (rounds > kWarmUp) {
                ms.push_back(elapsed);
            }
        }
    };
    qApp->installEventFilter(&filter);
    EveryModalWindow summary(kMessageWindow, [](QWidget* window) { keyToFocus(window, Qt::Key_Return); });
    EveryModalWindow close(kStatistics, [](QWidget* window) { keyToFocus(window, Qt::Key_Escape); });
    CStatistik statistik;
    statistik.m_strAnalyse = text;
    statistik.DoModal();
    qApp->removeEventFilter(&filter);
    return ms;
}

struct OpenAndScroll {
    std::vector<double> shownMs;
    std::vector<double> paintedMs;
    std::vector<double> pageMs;
    int rowsShown = 0;
    int scrollPaints = 0; // paints of the list while scrolling: one a page shows that every page was drawn
    int pageRows = 0;
};

// Opens the statistics window kOpenRuns times; in the last one pages through the whole list.
OpenAndScroll MeasureStatistics() {
    OpenAndScroll result;
    const std::string text = DistinctWords(kRows);
    for (int run = 0; run < kOpenRuns; ++run) {
        const bool scroll = run == kOpenRuns - 1;
        QElapsedTimer clock;
        OpenWatch watch(clock);
        EveryModalWindow close(kStatistics, [&](QWidget* window) {
            auto* view = window->findChild<QTableView*>(QString::number(statistik::kWordList));
            result.rowsShown = view != nullptr ? view->model()->rowCount() : -1;
            // The list paints once the platform has exposed the window.
            if (!QTest::qWaitForWindowExposed(window)) {
                std::printf("the statistics window was not exposed; the figures below are without painting\n");
            }
            QCoreApplication::processEvents();
            if (scroll && view != nullptr) {
                const int paintsBefore = watch.listPaints;
                view->setFocus();
                view->setCurrentIndex(view->model()->index(0, 0));
                view->viewport()->repaint();
                const int last = view->model()->rowCount() - 1;
                while (view->currentIndex().row() < last) {
                    QElapsedTimer page;
                    page.start();
                    QTest::keyClick(view, Qt::Key_PageDown);
                    view->viewport()->repaint();
                    result.pageMs.push_back(ElapsedMs(page));
                }
                result.scrollPaints = watch.listPaints - paintsBefore;
                result.pageRows = view->viewport()->height() / std::max(1, view->rowHeight(0));
            }
            QTest::keyClick(window, Qt::Key_Escape);
        });
        AcceptingStatistik statistik;
        statistik.m_strAnalyse = text;
        clock.start();
        statistik.DoModal();
        result.shownMs.push_back(watch.shownMs);
        result.paintedMs.push_back(watch.paintedMs);
    }
    return result;
}

struct Contexts {
    std::vector<double> paintedMs;
    int lines = 0;
    std::string entry;
};

// Opens "Belege" for the commonest entry of `text` kContextRuns times in one statistics window; the time from the
// button until the list of the "Belege" window first paints.
Contexts MeasureContexts(const std::string& text) {
    Contexts result;
    QElapsedTimer clock;
    double painted = -1;
    struct PaintWatch : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && qobject_cast<QTableView*>(watched->parent()) != nullptr &&
                watched->parent()->parent() != nullptr &&
                watched->parent()->parent()->objectName() == dialogName(belege::kTemplate)) {
                onPaint();
            }
            return false;
        }
    } watch;
    watch.onPaint = [&] {
        if (painted < 0) {
            painted = ElapsedMs(clock);
        }
    };
    qApp->installEventFilter(&watch);
    EveryModalWindow contexts(dialogName(belege::kTemplate), [&](QWidget* window) {
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
        QCoreApplication::processEvents();
        auto* view = window->findChild<QTableView*>(QString::number(belege::kContextList));
        result.lines = view != nullptr ? view->model()->rowCount() : -1;
        result.paintedMs.push_back(painted);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EveryModalWindow statistics(kStatistics, [&](QWidget* window) {
        auto* view = window->findChild<QTableView*>(QString::number(statistik::kWordList));
        if (view == nullptr) {
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
        QHeaderView* header = view->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
        view->selectRow(0);
        result.entry = view->model()->index(0, 0).data().toString().toStdString();
        auto* button = window->findChild<QPushButton*>(QString::number(statistik::kContextsButton));
        for (int run = 0; run < kContextRuns && button != nullptr; ++run) {
            QTest::qWait(50);
            painted = -1;
            clock.start();
            button->click();
        }
        QTest::keyClick(window, Qt::Key_Escape);
    });
    // The user takes every proposal with "Rest übernehmen" at the first question, which the window records as answers,
    // and closes the summary.
    EveryModalWindow acceptRest(kNewWord, [](QWidget* window) {
        if (auto* button = window->findChild<QPushButton*>(QString::number(dialog_neu::kAcceptRestButton))) {
            button->click();
        }
    });
    EveryModalWindow messages(kMessageWindow, [](QWidget* window) {
        if (auto* yes = window->findChild<QPushButton*>(QString::number(IDYES))) {
            yes->click();
        } else {
            QTest::keyClick(window, Qt::Key_Return);
        }
    });
    CStatistik statistik;
    statistik.m_strAnalyse = text;
    statistik.DoModal();
    qApp->removeEventFilter(&watch);
    return result;
}

// The 10 MB benchmark text, or empty when TARNIK_CORPUS does not name a folder with it.
std::string CorpusText() {
    const char* corpus = std::getenv("TARNIK_CORPUS");
    if (corpus == nullptr || *corpus == '\0') {
        return {};
    }
    QFile file(QString::fromLocal8Bit(corpus) + QStringLiteral("/10mb.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())) + '\n';
}

bool Row(const char* what, std::size_t n, const Summary& s, const char* goal, double measured, double limit) {
    const bool pass = measured <= limit;
    std::printf("%-34s %6zu %9.3f %9.3f %9.3f %9.3f   %-18s %s\n", what, n, s.min, s.median, s.mean, s.max, goal,
                pass ? "PASS" : "FAIL");
    return pass;
}

class BenchApp : public CWinApp {
public:
    bool InitInstance() override {
        const std::vector<double> decisions = MeasureDecisions();
        const std::vector<double> backs = MeasureBack();
        const OpenAndScroll statistics = MeasureStatistics();
        const Summary decision = Summarise(decisions);
        const Summary shown = Summarise(statistics.shownMs);
        const Summary painted = Summarise(statistics.paintedMs);
        const Summary page = Summarise(statistics.pageMs);

        std::printf("gui_bench on the \"%s\" platform\n\n", qPrintable(QGuiApplication::platformName()));
        std::printf("%-34s %6s %9s %9s %9s %9s   %-18s %s\n", "measure (ms)", "n", "min", "median", "mean", "max",
                    "goal", "result");
        bool pass =
            Row("decision: open + Enter", decisions.size(), decision, "mean <= 5 ms", decision.mean, kDecisionGoalMs);
        if (backs.empty()) {
            std::printf("FAIL: the window after \"back\" was never seen\n");
            pass = false;
        } else {
            const Summary back = Summarise(backs);
            pass &= Row("back, 100 KB: asked again", backs.size(), back, "max <= 50 ms", back.max, kBackGoalMs);
        }
        pass &= Row("statistics 20,000 rows: shown", statistics.shownMs.size(), shown, "max < 1000 ms", shown.max,
                    kOpenGoalMs);
        pass &= Row("statistics 20,000 rows: painted", statistics.paintedMs.size(), painted, "max < 1000 ms",
                    painted.max, kOpenGoalMs);
        pass &= Row("scroll: one page down + repaint", statistics.pageMs.size(), page, "mean <= 16 ms", page.mean,
                    kPageGoalMs);
        std::printf("\nrows in the list: %d; pages from top to bottom: %zu of about %d rows; list paints while "
                    "scrolling: %d\n",
                    statistics.rowsShown, statistics.pageMs.size(), statistics.pageRows, statistics.scrollPaints);
        if (statistics.rowsShown != kRows) {
            std::printf("FAIL: the list shows %d rows, not %d\n", statistics.rowsShown, kRows);
            pass = false;
        }
        const std::string corpus = CorpusText();
        if (corpus.empty()) {
            std::printf("\ncontexts: skipped; build the corpus (bench/make-corpus.sh /tmp/corpus) and set "
                        "TARNIK_CORPUS=/tmp/corpus\n");
        } else {
            const Contexts contexts = MeasureContexts(corpus);
            if (contexts.paintedMs.empty()) {
                std::printf("FAIL: the Belege window did not open\n");
                pass = false;
            } else {
                std::printf("\n");
                pass &=
                    Row("Belege, commonest entry of 10 MB", contexts.paintedMs.size(), Summarise(contexts.paintedMs),
                        "max < 300 ms", Summarise(contexts.paintedMs).max, kContextsGoalMs);
                std::printf("entry \"%s\": %d occurrences listed\n", contexts.entry.c_str(), contexts.lines);
            }
        }
        m_result = pass ? 0 : 1;
        return false;
    }

    int m_result = 1;
};

} // namespace

int main(int argc, char** argv) {
    BenchApp app;
    app.Run(argc, argv);
    return app.m_result;
}
