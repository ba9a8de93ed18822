#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/EngineOptions.h"
#include "core/WordClass.h"

namespace {

using namespace std::string_literals;

// Everything a run shows its host and leaves behind, one line per item, in order: each request with
// the summary as it stood then, the messages and refreshes, the rows in creation order and in display
// order, the figures and the histogram.
std::vector<std::string> Transcript(const ScriptedHost& host, const Analysis& analysis) {
    std::vector<std::string> lines;
    for (const ScriptedHost::Ask& ask : host.asks) {
        lines.push_back("ask " + ask.word + "|" + ask.stem + "|" + std::to_string(WordClassCode(ask.wordClass)) + "|" +
                        ask.summaryAtAsk + "|at " + std::to_string(ask.offset) + "|word " +
                        std::to_string(ask.wordNumber) + "|question " + std::to_string(ask.questionNumber) + "|road " +
                        std::to_string(static_cast<int>(ask.road)) + "|" +
                        std::to_string(WordClassCode(ask.ruleClass)) + "|" + ask.suffix + "|" + ask.ruleWord);
    }
    for (const std::string& message : host.messages) {
        lines.push_back("message " + message);
    }
    for (const std::string& event : host.events) {
        lines.push_back("event " + event);
    }
    const VocabularyTable& table = analysis.m_listWords;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        lines.push_back("row " + table.GetItemText(row, 0) + "|" + table.GetItemText(row, 1) + "|" +
                        table.GetItemText(row, 2) + "|" + std::to_string(table.GetItemData(row)));
    }
    for (const std::string& row : RowsOf(table)) {
        lines.push_back("shown " + row);
    }
    lines.push_back("figures " + std::to_string(analysis.m_nTextLength) + " " + std::to_string(analysis.m_nVocabulary) +
                    " " + analysis.m_strRelation);
    lines.push_back(analysis.HistogramReport());
    return lines;
}

// Answers that vary: every third request keeps the proposal, the others file the word under a short
// stem of its own or under a fixed one, in every class in turn; the request `stopAt` (counted from 0)
// stops the run.
std::vector<std::optional<Decision>> VariedAnswers(std::size_t count, std::size_t stopAt = SIZE_MAX) {
    std::vector<std::optional<Decision>> answers;
    for (std::size_t i = 0; i < count; ++i) {
        const WordClass wordClass = WordClassFromCode(static_cast<std::int32_t>(i % kWordClassCount));
        if (i == stopAt) {
            answers.emplace_back(Decision{"", WordClass::Sonstiges, true});
            continue;
        }
        if (i % 3 == 0) {
            answers.emplace_back(std::nullopt);
        } else if (i % 3 == 1) {
            answers.emplace_back(Decision{"Stamm" + std::to_string(i % 7), wordClass});
        } else {
            answers.emplace_back(Decision{i % 2 == 0 ? "" : "der/die/das", wordClass});
        }
    }
    return answers;
}

// The transcript of one run of `text` (taken as it is: no "\n" appended) with `engine`, the table
// holding a row for each of `rowsBefore` (without occurrences) when the run starts.
std::vector<std::string> RunWith(const std::string& text, const EngineOptions& engine,
                                 const std::vector<std::optional<Decision>>& answers,
                                 const std::vector<std::string>& rowsBefore = {}) {
    ScriptedHost host(answers);
    Analysis analysis(host);
    host.Watch(analysis);
    analysis.SetEngine(engine);
    for (const std::string& entry : rowsBefore) {
        analysis.m_listWords.InsertItem(-1, entry);
    }
    analysis.m_strAnalyse = text;
    const bool ended = analysis.RunAnalysis();
    EXPECT_EQ(analysis.UsesParallelEngine(), engine.engine == EngineOptions::Engine::Parallel);
    std::vector<std::string> lines = Transcript(host, analysis);
    lines.push_back(ended ? "ended" : "stopped");
    return lines;
}

EngineOptions Parallel(unsigned threads, std::size_t blockSize, std::size_t chunkSize) {
    return EngineOptions{EngineOptions::Engine::Parallel, threads, blockSize, chunkSize};
}

// A parallel engine under the name a trace shows.
struct NamedEngine {
    const char* name;
    EngineOptions engine;
};

// Block and chunk sizes that put borders everywhere, and the defaults.
const NamedEngine kEngines[] = {
    {"one thread, blocks of one byte", Parallel(1, 1, 1)},
    {"two threads, blocks of 3 bytes in chunks of 1", Parallel(2, 3, 1)},
    {"four threads, blocks of 7 bytes in chunks of 2", Parallel(4, 7, 2)},
    {"three threads, blocks of 16 bytes in chunks of 5", Parallel(3, 16, 5)},
    {"eight threads, chunks larger than their blocks", Parallel(8, 4, 64)},
    {"the defaults", EngineOptions{EngineOptions::Engine::Parallel}},
};

// Holds every parallel engine of kEngines to the plain one on `text`, with the proposals confirmed, with
// varied answers, and with a run that the host stops at its fourth request.
void ExpectSameAsPlain(const std::string& text) {
    for (const auto& answers : {std::vector<std::optional<Decision>>{}, VariedAnswers(64), VariedAnswers(64, 3)}) {
        const std::vector<std::string> plain =
            RunWith(text, EngineOptions{EngineOptions::Engine::Plain, 1, 1, 1}, answers);
        for (const auto& e : kEngines) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(RunWith(text, e.engine, answers), plain);
        }
    }
}

TEST(ParallelAnalysis, MatchesThePlainEngineAtEveryBorder) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"words across borders", "Der Hund. Der Hund! Die Katzen spielten, Spielt er? Und so.\n"},
        {"sentence marks in chunks without words", "Ende.   \n\n  ! ?  Neu und. . .       Spielt  \n"},
        {"a mark in mid-sentence between digits", "Er las 1.5 Seiten Spielt.\n"},
        {"a text that ends in a letter on a border", "Hund Hunde Katz"},
        {"a text of one letter", "A"},
        {"an abbreviation before a dot on a border", "z.B. usw. Dr.Hund\n"},
        {"separators of every kind", "caf\xE9s na\xEF"
                                     "ve \x8A"
                                     "koda\x00Stra\xDF"
                                     "e \xFC"
                                     "bte\r\n\t\xC4pfel."s},
        {"an empty text", ""},
        {"a text without letters", "123 ... 456\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsPlain(c.text);
    }
}

TEST(ParallelAnalysis, CountsAheadOnTheRowTheRulesFindAtEachWord) {
    // Words found on the row of another text are counted as they are cut, ahead of the walk, until an
    // answer makes their own form an entry: the words after that answer go to the new row, those before
    // stay where they were found, whether they lie in the chunk walked at that moment, in one cut
    // before, or after. Each case has an entry from the start and an answer to "Xyz" that makes the form
    // an entry.
    const struct {
        const char* name;
        std::string text;
        std::string entryBefore;
        std::size_t xyzRequest; // the request for "Xyz", counted from 0
        std::string answer;
        std::vector<std::string> rows; // rows the plain engine leaves when the answer is given
    } cases[] = {
        {"in a sentence, under the noun stem",
         "und Hunde und Hunde und Xyz und Hunde und Hunde. Hunde und Hunde\n",
         "Hund",
         1,
         "Hunde",
         {"row Hund||2|2", "row Hunde|Substantiv|5|5"}},
        {"at a sentence start, in lower case",
         "und. Und und. Und und. Xyz und. Und und. Und und.\n",
         "und",
         0,
         "Und",
         {"row und||8|8", "row Und|Substantiv|3|3"}},
    };
    // The engine starts a worker for every two blocks at most: the four threads need six blocks or more.
    const NamedEngine engines[] = {
        {"alone, the whole text in one chunk", Parallel(1, 1024, 1024)},
        {"alone, in chunks of 16 bytes", Parallel(1, 64, 16)},
        {"two threads, the answer in the second of two chunks", Parallel(2, 1024, 20)},
        {"four threads, blocks of 10 bytes in chunks of 5", Parallel(4, 10, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<Decision>> answered(8);
        answered[c.xyzRequest] = Decision{c.answer, WordClass::Substantiv};
        std::vector<std::optional<Decision>> stopAtXyz(8);
        stopAtXyz[c.xyzRequest] = Decision{"", WordClass::Sonstiges, true};
        std::vector<std::optional<Decision>> stopAfterXyz = answered;
        stopAfterXyz[c.xyzRequest + 1] = Decision{"", WordClass::Sonstiges, true};
        for (const auto& answers : {answered, stopAtXyz, stopAfterXyz}) {
            const std::vector<std::string> plain =
                RunWith(c.text, EngineOptions{EngineOptions::Engine::Plain}, answers, {c.entryBefore});
            for (const auto& e : engines) {
                SCOPED_TRACE(e.name);
                EXPECT_EQ(RunWith(c.text, e.engine, answers, {c.entryBefore}), plain);
            }
        }
        const std::vector<std::string> plain =
            RunWith(c.text, EngineOptions{EngineOptions::Engine::Plain}, answered, {c.entryBefore});
        for (const std::string& row : c.rows) {
            EXPECT_NE(std::find(plain.begin(), plain.end(), row), plain.end()) << row;
        }
    }
}

TEST(ParallelAnalysis, RunsWhereChosenOrByDefaultOnLargeTexts) {
    const std::size_t large = EngineOptions::kParallelFrom;
    const struct {
        const char* name;
        EngineOptions::Engine engine;
        unsigned threads;
        std::size_t textSize;
        bool parallel;
    } cases[] = {
        {"by default a small text runs the plain engine", EngineOptions::Engine::Automatic, 8, large - 1, false},
        {"by default a large text runs the parallel engine", EngineOptions::Engine::Automatic, 8, large, true},
        {"by default one thread runs the plain engine", EngineOptions::Engine::Automatic, 1, large, false},
        // Two threads took twice the plain engine's time, and up to five it still loses.
        {"by default too few threads run the plain engine", EngineOptions::Engine::Automatic,
         EngineOptions::kLeastParallelThreads - 1, large, false},
        {"by default enough threads run the parallel engine", EngineOptions::Engine::Automatic,
         EngineOptions::kLeastParallelThreads, large, true},
        {"the parallel engine when chosen, for any text", EngineOptions::Engine::Parallel, 1, 1, true},
        {"the plain engine when chosen, for any text", EngineOptions::Engine::Plain, 4, large, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        Analysis analysis(host);
        analysis.SetEngine(EngineOptions{c.engine, c.threads});
        analysis.m_strAnalyse.assign(c.textSize, ' ');
        EXPECT_EQ(analysis.UsesParallelEngine(), c.parallel);
    }
}

TEST(ParallelAnalysis, SettlesAWordAcrossBordersOnce) {
    // "Hund" lies across the borders of one-byte chunks; each word is asked about once, whole.
    ScriptedHost host;
    Analysis analysis(host);
    analysis.SetEngine(Parallel(3, 2, 1));
    analysis.m_strAnalyse = "Der Hund.\n";
    analysis.RunAnalysis();
    ASSERT_EQ(host.asks.size(), 2u);
    EXPECT_EQ(host.asks[0].word + "|" + host.asks[0].stem, "Der|der/die/das");
    EXPECT_EQ(host.asks[1].word + "|" + host.asks[1].stem, "Hund|Hund");
    EXPECT_EQ(analysis.m_nTextLength, 2);
    EXPECT_EQ(analysis.m_anLengths[3] + analysis.m_anLengths[4], 2u);
}

TEST(ParallelAnalysis, CountsOneWordOfThreeHundredThousandLetters) {
    const std::string word = "H" + std::string(299999, 'a');
    const std::string text = "Vor " + word + ". Spielt\n";
    const std::vector<std::string> plain = RunWith(text, EngineOptions{EngineOptions::Engine::Plain, 1, 1, 1}, {});
    // Thousands of borders inside the word (one-byte chunks would only make the test slow).
    for (const EngineOptions& engine : {Parallel(1, 97, 13), Parallel(4, 1000, 100), Parallel(3, 4096, 64)}) {
        EXPECT_EQ(RunWith(text, engine, {}), plain);
    }

    ScriptedHost host;
    Analysis analysis(host);
    analysis.SetEngine(Parallel(4, 1000, 100));
    analysis.m_strAnalyse = text;
    analysis.RunAnalysis();
    EXPECT_EQ(analysis.m_nTextLength, 3);
    ASSERT_EQ(host.asks.size(), 3u);
    EXPECT_EQ(host.asks[1].word, word);
    EXPECT_EQ(host.asks[2].word + "|" + std::to_string(WordClassCode(host.asks[2].wordClass)), "Spielt|2");
    EXPECT_EQ(analysis.m_anLengths[3] + analysis.m_anLengths[6], 2u); // the long word is not in the histogram
}

// The fixtures of the end-to-end tests, run by both engines with varied answers.
TEST(ParallelAnalysis, MatchesThePlainEngineOnTheFixtures) {
    for (const char* name : {"golden.txt", "hostile.txt", "der_hund.txt", "no_letters.txt", "question_marks.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(TARNIK_TEST_DATA) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read the fixture";
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExpectSameAsPlain(text + "\n");
    }
}

} // namespace
