// libFuzzer target: one analysis of arbitrary bytes with arbitrary answers, checking what must hold
// after every run, that every request, row and figure is what a plain reading of the rules
// (ReferenceAnalysis) gives for the same text and answers, that the parallel engine, with tiny
// blocks and chunks and a few threads, gives exactly what the plain engine gave, and that under another
// order of the rules both engines give what the plain engine without its memo gives.
//
// Input layout: the first two bytes (little endian) give the text's length, capped at what is left;
// the text follows; the remaining bytes script the answers. Each answer starts with a control byte c:
// class c % 6, and (c / 6) % 8 stem bytes follow, any bytes at all; 7 instead keeps the proposal, as
// does every request once the script is used up.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceAnalysis.h"
#include "core/Analysis.h"
#include "core/EngineOptions.h"
#include "core/GermanOrder.h"
#include "core/Letters.h"
#include "core/SettleRules.h"
#include "core/TextHash.h"
#include "core/WordClass.h"

namespace {

constexpr std::string_view kSummaryHeading = "Um Entscheidung wurde gebeten bei:\n";

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "analysis_fuzz: violated: %s\n", what);
        std::abort();
    }
}

// The next scripted answer to a request proposing `stem` and `wordClass`; consumes it from `script`.
Decision NextAnswer(std::string_view& script, std::string_view stem, WordClass wordClass) {
    if (script.empty()) {
        return Decision{std::string(stem), wordClass};
    }
    const auto control = static_cast<unsigned char>(script.front());
    script.remove_prefix(1);
    const std::size_t length = (control / 6u) % 8u;
    if (length == 7) {
        return Decision{std::string(stem), wordClass};
    }
    const std::string_view answered = script.substr(0, length);
    script.remove_prefix(answered.size());
    return Decision{std::string(answered), WordClassFromCode(static_cast<std::int32_t>(control % 6u))};
}

class FuzzHost final : public AnalysisHost {
public:
    explicit FuzzHost(std::string_view script) : m_script(script) {}

    void Watch(const Analysis& analysis) { m_watched = &analysis; }

    Decision RequestDecision(const DecisionRequest& request) override {
        const std::string_view word = request.word;
        const std::string_view stem = request.stem;
        const WordClass wordClass = request.wordClass;
        ++asks;
        // The summary already lists this word, as the user sees it while deciding.
        expectedSummary.append(word).append(", ");
        Check(m_watched->m_strSummary == expectedSummary, "the summary grows by the word before each request");
        Check(!word.empty() && !stem.empty(), "a request has a word and a stem");
        const std::int32_t code = WordClassCode(wordClass);
        Check(code >= 0 && code <= 5, "a proposed class is 0-5");
        const std::string_view text = m_watched->m_strAnalyse;
        Check(text.substr(request.offset, word.size()) == word &&
                  (request.offset == 0 || !letters::IsLetter(static_cast<unsigned char>(text[request.offset - 1]))),
              "a request's offset is where its word starts in the text");
        Check(request.questionNumber == asks, "requests are numbered from 1");
        Check(request.wordNumber > m_lastWordNumber, "each request stands at a later word");
        m_lastWordNumber = request.wordNumber;
        // The plain reading knows the classes by their codes only.
        requests.push_back(reference::Request{std::string(word), std::string(stem), code});
        const ProposalReason& reason = request.reason;
        places.push_back(std::to_string(request.offset) + " " + std::to_string(request.wordNumber) + " " +
                         std::to_string(static_cast<int>(reason.road)) + " " +
                         std::to_string(WordClassCode(reason.ruleClass)) + " " + std::string(reason.suffix) + "|" +
                         std::string(reason.ruleWord));
        return NextAnswer(m_script, stem, wordClass);
    }

    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void RefreshFields() override { ++refreshes; }

    std::string expectedSummary{kSummaryHeading};
    std::vector<std::string> messages;
    std::vector<reference::Request> requests;
    std::vector<std::string> places; // per request: offset, word number and the proposal's reason
    std::int64_t asks = 0;
    int refreshes = 0;

private:
    std::string_view m_script;
    const Analysis* m_watched = nullptr;
    std::int64_t m_lastWordNumber = 0;
};

// Counts the words of `text` and those shorter than 100 letters, independently of the analysis.
void CountWords(std::string_view text, std::int64_t& words, std::int64_t& shortWords) {
    std::size_t run = 0;
    for (const char c : text) {
        if (letters::IsLetter(static_cast<unsigned char>(c))) {
            ++run;
            continue;
        }
        if (run > 0) {
            ++words;
            shortWords += run < 100 ? 1 : 0;
        }
        run = 0;
    }
}

std::int64_t CountSeparators(std::string_view text) {
    std::int64_t count = 0;
    for (std::size_t at = text.find(", "); at != std::string_view::npos; at = text.find(", ", at + 2)) {
        ++count;
    }
    return count;
}

// Tiny blocks and chunks (many borders) and a few threads, chosen from the input's hash so that each
// input gets its own and a finding replays alike.
EngineOptions TinyParallelEngine(std::string_view input) {
    const std::uint32_t hash = text_hash::Hash(input);
    const std::size_t blockSize = 1 + hash % 24;
    const std::size_t chunkSize = 1 + (hash >> 8) % (blockSize + 2);
    const auto threads = static_cast<unsigned>(1 + (hash >> 16) % 4);
    return EngineOptions{EngineOptions::Engine::Parallel, threads, blockSize, chunkSize};
}

// One run of `text` with `engine`, answered by `script`.
struct FuzzRun {
    FuzzRun(std::string_view script, const std::string& text, const EngineOptions& engine)
        : host(script), analysis(host) {
        host.Watch(analysis);
        analysis.SetEngine(engine);
        analysis.m_strAnalyse = text;
        analysis.RunAnalysis();
    }

    FuzzHost host;
    Analysis analysis;
};

// Checks that `run` made every request, row, figure, message and the histogram that `plain` (whose host is
// `plainHost`) made.
void CheckSameAs(const FuzzRun& run, const Analysis& plain, const FuzzHost& plainHost) {
    const FuzzHost& host = run.host;
    const Analysis& analysis = run.analysis;
    Check(host.requests == plainHost.requests, "the engine asks as the plain one");
    Check(host.places == plainHost.places, "the engine's requests stand where the plain one's do");
    Check(host.messages == plainHost.messages && host.refreshes == plainHost.refreshes,
          "the engine shows what the plain one shows");
    Check(analysis.m_nTextLength == plain.m_nTextLength && analysis.m_nVocabulary == plain.m_nVocabulary &&
              analysis.m_strRelation == plain.m_strRelation,
          "the engine's figures are the plain one's");
    Check(analysis.m_anLengths == plain.m_anLengths, "the engine's histogram is the plain one's");
    const VocabularyTable& table = analysis.m_listWords;
    const VocabularyTable& want = plain.m_listWords;
    Check(table.GetItemCount() == want.GetItemCount(), "the engine makes as many rows");
    for (int row = 0; row < table.GetItemCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            Check(table.GetItemText(row, column) == want.GetItemText(row, column),
                  "the engine's rows are the plain one's");
        }
        Check(table.GetItemData(row) == want.GetItemData(row), "the engine's frequencies are the plain one's");
    }
    Check(table.SortedRows() == want.SortedRows(), "the engine's display order is the plain one's");
}

// Runs the parallel engine over the same text and answers as the plain run `plain` (whose host is
// `plainHost`) and checks that it gives the same.
void CheckParallelEngine(std::string_view input, const Analysis& plain, const FuzzHost& plainHost) {
    const FuzzRun run(input.substr(2 + plain.m_strAnalyse.size() - 1), plain.m_strAnalyse, TinyParallelEngine(input));
    Check(run.analysis.UsesParallelEngine(), "the parallel engine runs");
    CheckSameAs(run, plain, plainHost);
}

// Under another order of the rules, chosen from the input's hash, the plain engine with its memo and the
// parallel engine give what the plain engine without its memo gives: their caches follow the rules.
void CheckOtherOrder(std::string_view input, const std::string& text) {
    using settle::Step;
    static const std::array<settle::Rules, 3> kOrders = [] {
        std::array<settle::Rules, 3> orders{settle::kRules, settle::kRules, settle::kRules};
        orders[0].inSentence = settle::Steps{{Step::LowerCased, Step::ClassGuess}, 2};
        orders[1].atStart = settle::Steps{{Step::StemsOfLower, Step::LowerCased, Step::ClassGuess}, 3};
        orders[2].inSentence = settle::Steps{{Step::StemsOfLower, Step::ClassGuess}, 2};
        orders[2].guessClasses = {WordClass::Artikel, WordClass::Adjektiv, WordClass::Verb, WordClass::Substantiv};
        return orders;
    }();
    const settle::Rules& rules = kOrders[(text_hash::Hash(input) >> 24) % kOrders.size()];
    const std::string_view script = input.substr(2 + text.size() - 1);
    EngineOptions withoutMemo{EngineOptions::Engine::Plain};
    withoutMemo.rules = &rules;
    withoutMemo.memo = false;
    const FuzzRun reference(script, text, withoutMemo);
    EngineOptions withMemo = withoutMemo;
    withMemo.memo = true;
    CheckSameAs(FuzzRun(script, text, withMemo), reference.analysis, reference.host);
    EngineOptions parallel = TinyParallelEngine(input);
    parallel.rules = &rules;
    parallel.threads = 1; // the walk cuts every chunk itself: the cutting's cache, without starting threads
    CheckSameAs(FuzzRun(script, text, parallel), reference.analysis, reference.host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t textLength = std::min<std::size_t>(data[0] | (std::size_t{data[1]} << 8), size - 2);
    const std::string_view text = input.substr(2, textLength);

    FuzzHost host(input.substr(2 + textLength));
    Analysis analysis(host);
    host.Watch(analysis);
    analysis.SetEngine(EngineOptions{EngineOptions::Engine::Plain});
    analysis.m_strAnalyse = std::string(text) + "\n";
    Check(analysis.RunAnalysis(), "a run no answer stops goes to the end");

    std::int64_t words = 0;
    std::int64_t shortWords = 0;
    CountWords(analysis.m_strAnalyse, words, shortWords);
    const std::int64_t decisions = analysis.m_nVocabulary;
    Check(analysis.m_nTextLength == words, "the word count is the number of letter runs");
    Check(Analysis::CountWords(analysis.m_strAnalyse) == words, "the plain word count agrees with the run");
    Check(decisions == host.asks, "every decision is one request");
    Check(decisions <= words, "decisions <= words");

    const VocabularyTable& table = analysis.m_listWords;
    std::int64_t frequencies = 0;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        frequencies += table.GetItemData(row);
        Check(table.GetItemText(row, 2) == std::to_string(table.GetItemData(row)),
              "a row's frequency text equals its value");
        Check(!table.GetItemText(row, 1).empty(), "every row has a class label");
        if (const std::string entry(table.GetItemText(row, 0)); !entry.empty()) {
            Check(analysis.FindEntry(entry) != -1 && table.GetItemText(analysis.FindEntry(entry), 0) == entry,
                  "every entry is found by its text");
        }
    }
    Check(frequencies == words, "the frequencies add up to the word count");

    const std::string relation = std::to_string(words == 0 ? 0 : decisions * 100 / words) + " %";
    Check(analysis.m_strRelation == relation, "relation = decisions * 100 / words");
    const long percent = std::strtol(analysis.m_strRelation.c_str(), nullptr, 10);
    Check(percent >= 0 && percent <= 100, "relation between 0 % and 100 %");

    Check(analysis.m_anLengths.size() == Analysis::kHistogramSlots, "the histogram has 100 slots");
    std::int64_t slots = 0;
    for (const std::uint32_t count : analysis.m_anLengths) {
        slots += count;
    }
    Check(slots == shortWords, "the histogram slots add up to the words shorter than 100 letters");
    Check(analysis.m_anLengths[0] == 0, "no word has length 0");

    const std::vector<int> order = table.SortedRows();
    Check(order.size() == static_cast<std::size_t>(table.GetItemCount()), "display order lists every row");
    std::vector<bool> seen(order.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        Check(order[i] >= 0 && static_cast<std::size_t>(order[i]) < order.size() && !seen[order[i]],
              "display order is a permutation of the rows");
        seen[order[i]] = true;
        if (i > 0) {
            const int cmp = german_order::Compare(table.GetItemText(order[i - 1], 0), table.GetItemText(order[i], 0));
            Check(cmp < 0 || (cmp == 0 && order[i - 1] < order[i]),
                  "rows in German dictionary order, equal texts in insertion order");
        }
    }

    Check(analysis.m_strSummary == host.expectedSummary, "the summary lists every asked word");
    Check(CountSeparators(std::string_view(analysis.m_strSummary).substr(kSummaryHeading.size())) == decisions,
          "the summary has one \", \" per decision");
    Check(host.messages.size() == 1 && host.messages[0] == analysis.m_strSummary, "the summary is shown once");
    Check(host.refreshes == 1, "the fields are refreshed once");

    const std::string report = analysis.HistogramReport();
    Check(report == analysis.HistogramReport(), "the report is the same every time");

    std::string_view referenceScript = input.substr(2 + textLength);
    const reference::Result expected = reference::Run(analysis.m_strAnalyse, [&](const reference::Request& request) {
        const Decision answer = NextAnswer(referenceScript, request.stem, WordClassFromCode(request.wordClass));
        return std::pair{answer.stem, WordClassCode(answer.wordClass)};
    });
    Check(host.requests == expected.requests, "the requests are those of the plain rules");
    Check(analysis.m_strSummary == expected.summary, "the summary is that of the plain rules");
    Check(words == expected.words && decisions == expected.decisions, "the counts are those of the plain rules");
    Check(std::equal(analysis.m_anLengths.begin(), analysis.m_anLengths.end(), expected.lengths.begin()),
          "the histogram is that of the plain rules");
    Check(expected.rows.size() == static_cast<std::size_t>(table.GetItemCount()), "as many rows as the plain rules");
    for (int row = 0; row < table.GetItemCount(); ++row) {
        const reference::Row& want = expected.rows[static_cast<std::size_t>(row)];
        Check(table.GetItemText(row, 0) == want.text && table.GetItemText(row, 1) == want.label &&
                  table.GetItemData(row) == want.frequency,
              "each row is that of the plain rules");
    }

    CheckParallelEngine(input, analysis, host);
    CheckOtherOrder(input, analysis.m_strAnalyse);
    return 0;
}
