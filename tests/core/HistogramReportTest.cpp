/*
 * Checks the text of the word-length histogram and that showing it changes nothing. The report is
 * built from m_anLengths, which a run fills or a test sets by hand, with one line for each length
 * that has a count. ShowHistogram hands that report to the host as a message.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"

namespace {

// Stands in every report, even when no line follows.
constexpr const char* kHeading = "Wortschatz-Histogramm:\n\n";

TEST(HistogramReport, ListsEachLengthWithWords) {
    const struct {
        const char* name;
        std::string text;
        std::string lines;
    } cases[] = {
        {"one line per length", "Der Hund.", "  3 Buchstaben   1mal\n  4 Buchstaben   1mal\n"},
        {"occurrences, not entries", "Hund Hund", "  4 Buchstaben   2mal\n"},
        {"no word: heading and an empty line only", "1, 2, 3.", ""},
        {"ascending lengths, two-digit ones aligned", "abcdefghijkl a ab a",
         "  1 Buchstaben   2mal\n"
         "  2 Buchstaben   1mal\n"
         " 12 Buchstaben   1mal\n"},
        {"lengths of 100 and more never appear",
         std::string(99, 'a') + " " + std::string(100, 'b') + " " + std::string(250, 'c'), " 99 Buchstaben   1mal\n"},
    };
    // The counts come from a real run, so these cases also cover how words are split and which
    // lengths are kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisRun run(c.text);
        EXPECT_EQ(run.analysis.HistogramReport(), kHeading + c.lines);
    }
}

// A count is padded to three characters: 1 becomes "  1", 999 just fits, and 1000 widens its line
// instead of being cut.
TEST(HistogramReport, WidensFieldsForLargeCounts) {
    ScriptedHost host;
    Analysis analysis(host);
    // No run has filled the slots here, so they are created before single ones are set.
    analysis.m_anLengths.assign(Analysis::kHistogramSlots, 0);
    analysis.m_anLengths[2] = 1000;
    analysis.m_anLengths[5] = 999;
    analysis.m_anLengths[99] = 123456;
    EXPECT_EQ(analysis.HistogramReport(), std::string(kHeading) + "  2 Buchstaben 1000mal\n"
                                                                  "  5 Buchstaben 999mal\n"
                                                                  " 99 Buchstaben 123456mal\n");
}

TEST(ShowHistogram, ShowsTheSameReportEveryTime) {
    AnalysisRun run("Der Hund.");
    // A copy taken before the first call, to show that building the report leaves the counts
    // alone.
    const std::vector<std::uint32_t> lengths = run.analysis.m_anLengths;
    run.analysis.ShowHistogram();
    run.analysis.ShowHistogram();
    const std::string expected = std::string(kHeading) + "  3 Buchstaben   1mal\n  4 Buchstaben   1mal\n";
    // The run itself already sent its summary as message 0; the size must hold before messages 1
    // and 2 are read.
    ASSERT_EQ(run.host.messages.size(), 3u); // the summary, then the report twice
    EXPECT_EQ(run.host.messages[1], expected);
    EXPECT_EQ(run.host.messages[2], expected);
    EXPECT_EQ(run.analysis.m_anLengths, lengths);
}

} // namespace
