// Runs the parallel engine over the texts of its tests with tiny blocks and chunks on 2 to 16 threads, again
// and again, and holds every run to the plain engine's result. A run that does not end within the time
// limit counts as a hang: the program names it and ends at once with status 1.
//   parallel_stress [RUNS [SECONDS_PER_RUN]]   (defaults: 2000 runs, 20 s)
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/EngineOptions.h"

namespace {

// What a run leaves behind, in one string: the questions, the rows in display order, the figures and the
// histogram.
std::string Outcome(const std::string& text, const EngineOptions& engine,
                    const std::vector<std::optional<Decision>>& answers) {
    ScriptedHost host(answers);
    Analysis analysis(host);
    host.Watch(analysis);
    analysis.SetEngine(engine);
    analysis.m_strAnalyse = text;
    std::string out = analysis.RunAnalysis() ? "ended\n" : "stopped\n";
    for (const ScriptedHost::Ask& ask : host.asks) {
        out += "ask " + ask.word + "|" + ask.stem + "|" + std::to_string(ask.wordNumber) + "\n";
    }
    for (const std::string& row : RowsOf(analysis.m_listWords)) {
        out += row + "\n";
    }
    out += std::to_string(analysis.m_nTextLength) + " " + std::to_string(analysis.m_nVocabulary) + "\n";
    return out + analysis.HistogramReport();
}

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(TARNIK_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) + "\n";
}

// Words of a few letters from a small alphabet, so that forms repeat and become entries while the text is
// cut, with sentence marks and capitals in between.
std::string MadeText(std::mt19937& random, std::size_t words) {
    static constexpr char kLetters[] = "aenrstlAEST\xE4\xFC";
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        const std::size_t length = 1 + random() % 5;
        for (std::size_t k = 0; k < length; ++k) {
            text += kLetters[random() % (sizeof kLetters - 1)];
        }
        text += random() % 7 == 0 ? ". " : " ";
    }
    return text + "\n";
}

// Answers: every other request keeps the proposal, the others file under a stem of their own; `stopAt`
// (counted from 0) stops the run.
std::vector<std::optional<Decision>> Answers(std::size_t stopAt) {
    std::vector<std::optional<Decision>> answers;
    for (std::size_t i = 0; i < 200; ++i) {
        if (i == stopAt) {
            answers.emplace_back(Decision{"", WordClass::Sonstiges, true});
        } else if (i % 2 == 0) {
            answers.emplace_back(std::nullopt);
        } else {
            answers.emplace_back(Decision{"Stamm" + std::to_string(i % 5), WordClassFromCode(std::int32_t(i % 6))});
        }
    }
    return answers;
}

// Ends the process when a run takes longer than the limit.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
    }
    void Started(std::string what) {
        {
            const std::lock_guard lock(m_mutex);
            m_what = std::move(what);
            ++m_run;
        }
        m_changed.notify_all();
    }

private:
    void Watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            const std::uint64_t run = m_run;
            if (!m_changed.wait_for(lock, m_limit, [&] { return m_done || m_run != run; })) {
                std::fprintf(stderr, "hang: %s did not end within %lld s\n", m_what.c_str(),
                             static_cast<long long>(m_limit.count()));
                std::_Exit(1);
            }
        }
    }

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_what;
    std::uint64_t m_run = 0;
    bool m_done = false;
    std::jthread m_thread; // last: started once the rest is there
};

} // namespace

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::atol(argv[1]) : 2000;
    const long limit = argc > 2 ? std::atol(argv[2]) : 20;
    std::mt19937 random(23);
    struct Case {
        std::string name;
        std::string text;
    };
    std::vector<Case> cases;
    for (const char* name : {"golden.txt", "hostile.txt", "der_hund.txt", "no_letters.txt", "question_marks.txt"}) {
        cases.push_back({name, ReadFixture(name)});
    }
    cases.push_back({"made words", MadeText(random, 3000)});
    cases.push_back({"a word of 30000 letters", "Vor H" + std::string(29999, 'a') + ". Spielt\n"});
    const std::size_t answerSets = 3;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        for (std::size_t a = 0; a < answerSets; ++a) {
            expected.push_back(Outcome(c.text, EngineOptions{EngineOptions::Engine::Plain, 1}, Answers(a * 5 + 3)));
        }
    }
    Watchdog watchdog{std::chrono::seconds(limit)};
    long wrong = 0;
    for (long run = 0; run < runs; ++run) {
        const std::size_t index = random() % expected.size();
        const Case& c = cases[index / answerSets];
        const unsigned threads = 2 + random() % 15;
        const std::size_t block = 1 + random() % 64;
        const std::size_t chunk = 1 + random() % 16;
        const std::string what = "run " + std::to_string(run) + " (" + c.name + ", " + std::to_string(threads) +
                                 " threads, blocks " + std::to_string(block) + ", chunks " + std::to_string(chunk) +
                                 ")";
        watchdog.Started(what);
        const EngineOptions engine{EngineOptions::Engine::Parallel, threads, block, chunk};
        if (Outcome(c.text, engine, Answers(index % answerSets * 5 + 3)) != expected[index]) {
            std::fprintf(stderr, "differs from the plain engine: %s\n", what.c_str());
            ++wrong;
        }
    }
    std::printf("runs=%ld hangs=0 differing=%ld\n", runs, wrong);
    return wrong == 0 ? 0 : 1;
}
