// analysis_bench: the analysis over German texts held in memory, every proposal accepted, against
// the floor (one bare pass over the same bytes), against the plain engine and against a table found
// by linear scan; and the time until the first decision request on 100 MB.
//
// The texts come from the folder in TARNIK_CORPUS (1mb.txt, 10mb.txt and 100mb.txt, as
// bench/make-corpus.sh builds them). Only RunAnalysis() is timed: each iteration builds a fresh Analysis and moves the
// text into it with the timer paused (a swap, no copy); the previous one is torn down in that pause too.

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/Analysis.h"
#include "core/AnalysisHost.h"
#include "core/Letters.h"

namespace {

// A host that accepts every proposal as it comes and shows nothing.
class AcceptingHost final : public AnalysisHost {
public:
    Decision RequestDecision(const DecisionRequest& request) override {
        return Decision{std::string(request.stem), request.wordClass};
    }
    void ShowMessage(std::string_view /*text*/) override {}
    void RefreshFields() override {}
};

// The plain design: one word after the other, every lookup searching the table row by row from the first.
class RowByRowAnalysis final : public Analysis {
public:
    explicit RowByRowAnalysis(AnalysisHost& host) : Analysis(host, VocabularyTable::Search::RowByRow) {
        SetEngine(EngineOptions{EngineOptions::Engine::Plain});
    }
};

// The plain engine, the reference: one thread scans and settles word after word.
class PlainAnalysis final : public Analysis {
public:
    explicit PlainAnalysis(AnalysisHost& host) : Analysis(host) {
        SetEngine(EngineOptions{EngineOptions::Engine::Plain});
    }
};

// The parallel engine on one thread.
class OneThreadAnalysis final : public Analysis {
public:
    explicit OneThreadAnalysis(AnalysisHost& host) : Analysis(host) {
        SetEngine(EngineOptions{EngineOptions::Engine::Parallel, 1});
    }
};

// A host that notes when the first decision request came, as the first "Neues Wort" window would open,
// and stops the run there.
class FirstRequestHost final : public AnalysisHost {
public:
    Decision RequestDecision(const DecisionRequest& request) override {
        first = std::chrono::steady_clock::now();
        return Decision{std::string(request.stem), request.wordClass, true};
    }
    void ShowMessage(std::string_view /*text*/) override {}
    void RefreshFields() override {}

    std::optional<std::chrono::steady_clock::time_point> first;
};

// The time from the start of RunAnalysis() to its first decision request, with analysis type `A`.
template <class A>
void RunFirstRequestBenchmark(benchmark::State& state, std::string& text) {
    for (auto _ : state) {
        FirstRequestHost host;
        auto analysis = std::make_unique<A>(host);
        analysis->m_strAnalyse.swap(text);
        const auto start = std::chrono::steady_clock::now();
        analysis->RunAnalysis();
        text.swap(analysis->m_strAnalyse);
        if (!host.first) {
            state.SkipWithError("no decision request");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*host.first - start).count());
    }
}

// The whole file as raw bytes plus the "\n" the main window appends; std::nullopt when unreadable.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    std::string text = std::move(content).str();
    text += '\n';
    return text;
}

// Runs one full analysis of `text` per iteration with analysis type `A`; only RunAnalysis() is timed.
// `text` is lent to each analysis by swapping it in and out, so it is never copied.
template <class A>
void RunAnalysisBenchmark(benchmark::State& state, std::string& text) {
    AcceptingHost host;
    std::unique_ptr<A> analysis;
    const std::size_t size = text.size();
    for (auto _ : state) {
        state.PauseTiming();
        if (analysis) {
            text.swap(analysis->m_strAnalyse);
        }
        analysis = std::make_unique<A>(host);
        analysis->m_strAnalyse.swap(text);
        state.ResumeTiming();

        analysis->RunAnalysis();
        benchmark::DoNotOptimize(analysis->m_nVocabulary);
    }
    // The timer stops with the loop: nothing below is timed.
    if (analysis) {
        text.swap(analysis->m_strAnalyse);
        state.counters["words"] = static_cast<double>(analysis->m_nTextLength);
        state.counters["rows"] = static_cast<double>(analysis->m_listWords.GetItemCount());
    }
    analysis.reset();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

// What the floor counts: the words and a histogram of their lengths (100 slots, longer words not in it).
struct FloorCounts {
    std::uint64_t words = 0;
    std::array<std::uint64_t, Analysis::kHistogramSlots> lengths{};
};

// The floor: one pass over the bytes with the 256-entry letter table, counting words and their lengths.
// Its loop is a branch on every byte, whose speed depends on where the loop lies in the code (10 % and
// more): on a 64-byte boundary, every build times the same loop in the same place, whatever the code
// around it.
[[gnu::aligned(64)]] void RunFloorBenchmark(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        FloorCounts counts;
        std::size_t length = 0;
        for (const char c : text) {
            if (letters::IsLetter(static_cast<unsigned char>(c))) {
                ++length;
            } else if (length != 0) {
                ++counts.words;
                if (length < counts.lengths.size()) {
                    ++counts.lengths[length];
                }
                length = 0;
            }
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The console report, plus the mean real time per iteration of every benchmark run, by name.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                m_seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                                static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // The median over repetitions of the seconds per iteration of benchmark `name`, if it ran.
    std::optional<double> Seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        if (found == m_seconds.end() || found->second.empty()) {
            return std::nullopt;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

// Prints "RESULT name value" for a ratio of two benchmarks' times, or "n/a" when one did not run.
void PrintRatio(const RecordingReporter& reporter, const char* label, const std::string& numerator,
                const std::string& denominator) {
    const std::optional<double> top = reporter.Seconds(numerator);
    const std::optional<double> bottom = reporter.Seconds(denominator);
    if (top && bottom && *bottom > 0) {
        std::printf("RESULT %s %.2f\n", label, *top / *bottom);
    } else {
        std::printf("RESULT %s n/a\n", label);
    }
}

// Prints "RESULT name value" with a benchmark's median time in milliseconds, or "n/a" when it did not run.
void PrintMilliseconds(const RecordingReporter& reporter, const char* label, const std::string& name) {
    if (const std::optional<double> seconds = reporter.Seconds(name)) {
        std::printf("RESULT %s %.1f\n", label, *seconds * 1000);
    } else {
        std::printf("RESULT %s n/a\n", label);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const char* corpus = std::getenv("TARNIK_CORPUS");
    if (corpus == nullptr || *corpus == '\0') {
        std::fputs("analysis_bench: TARNIK_CORPUS is not set; skipped. Build the texts with\n"
                   "  bench/make-corpus.sh /tmp/corpus\n"
                   "and run again with TARNIK_CORPUS=/tmp/corpus (or use bench/run-bench.sh).\n",
                   stderr);
        return 0;
    }
    const std::string folder(corpus);
    std::optional<std::string> text1mb = ReadText(folder + "/1mb.txt");
    std::optional<std::string> text10mb = ReadText(folder + "/10mb.txt");
    std::optional<std::string> text100mb = ReadText(folder + "/100mb.txt");
    if (!text1mb || !text10mb || !text100mb) {
        std::fprintf(stderr,
                     "analysis_bench: %s/1mb.txt, 10mb.txt or 100mb.txt cannot be read; skipped. Build them with\n"
                     "  bench/make-corpus.sh %s\n",
                     corpus, corpus);
        return 0;
    }

    benchmark::RegisterBenchmark("BM_Floor/10MB", [&](benchmark::State& s) {
        RunFloorBenchmark(s, *text10mb);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Analysis/10MB", [&](benchmark::State& s) {
        RunAnalysisBenchmark<Analysis>(s, *text10mb);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AnalysisOneThread/10MB", [&](benchmark::State& s) {
        RunAnalysisBenchmark<OneThreadAnalysis>(s, *text10mb);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainEngine/10MB", [&](benchmark::State& s) {
        RunAnalysisBenchmark<PlainAnalysis>(s, *text10mb);
    })->Unit(benchmark::kMillisecond);
    // Each run stops at its first request; only the time to it counts.
    for (const auto& [name, run] :
         {std::pair{"BM_FirstRequest/100MB", &RunFirstRequestBenchmark<Analysis>},
          std::pair{"BM_FirstRequestPlainEngine/100MB", &RunFirstRequestBenchmark<PlainAnalysis>}}) {
        benchmark::RegisterBenchmark(name, [&, run = run](benchmark::State& s) { run(s, *text100mb); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Analysis/1MB", [&](benchmark::State& s) {
        RunAnalysisBenchmark<Analysis>(s, *text1mb);
    })->Unit(benchmark::kMillisecond);
    // Seconds per run: the minimum time lets it run once, far above the timer's resolution.
    benchmark::RegisterBenchmark("BM_LiteralDesign/1MB", [&](benchmark::State& s) {
        RunAnalysisBenchmark<RowByRowAnalysis>(s, *text1mb);
    })->Unit(benchmark::kMillisecond);

    RecordingReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                           : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fputs("\n", stdout);
    PrintRatio(reporter, "analysis_10mb_over_floor_10mb", "BM_Analysis/10MB", "BM_Floor/10MB");
    PrintRatio(reporter, "literal_1mb_over_analysis_1mb", "BM_LiteralDesign/1MB", "BM_Analysis/1MB");
    PrintRatio(reporter, "one_thread_10mb_over_floor_10mb", "BM_AnalysisOneThread/10MB", "BM_Floor/10MB");
    PrintRatio(reporter, "plain_10mb_over_floor_10mb", "BM_PlainEngine/10MB", "BM_Floor/10MB");
    PrintMilliseconds(reporter, "first_request_100mb_ms", "BM_FirstRequest/100MB");
    PrintMilliseconds(reporter, "first_request_plain_100mb_ms", "BM_FirstRequestPlainEngine/100MB");
    return 0;
}
