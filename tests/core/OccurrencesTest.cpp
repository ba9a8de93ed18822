#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Occurrences.h"
#include "core/TextFigures.h"

namespace {

// Watches a whole first run: every word with the row it went to.
class EveryWord final : public SettleObserver {
public:
    // The first word of a row creates its map entry, so the number of entries is the number of
    // rows that received at least one word. Offsets are kept in the order the run settles them,
    // which lets them be compared directly with OfRow's list.
    void OnWordSettled(std::size_t offset, int row) override { rows[row].push_back(offset); }
    std::map<int, std::vector<std::size_t>> rows;
};

std::vector<std::size_t> Offsets(const std::vector<occurrences::Occurrence>& found) {
    std::vector<std::size_t> offsets;
    for (const occurrences::Occurrence& occurrence : found) {
        offsets.push_back(occurrence.offset);
    }
    return offsets;
}

std::vector<std::string> Words(std::string_view text, const std::vector<occurrences::Occurrence>& found) {
    std::vector<std::string> words;
    for (const occurrences::Occurrence& occurrence : found) {
        words.emplace_back(text.substr(occurrence.offset, occurrence.length));
    }
    return words;
}

// Reaches "spielen" by every road of the rules and "der/die/das" by two Artikel answers and the article proposal.
constexpr std::string_view kRoads = "wir spielt gut. Spielen wir spielte spielen. Der der Ball. Spielt die. Der.\n";
// One decision for each request, not for each word: words the rules settle alone, such as
// "spielte" once "spielen" is an entry, use none up. The stem of an Artikel answer does not
// matter, so "x", "der" and "die" all lead to the row "der/die/das".
const std::vector<Decision> kRoadAnswers = {
    {"wir", WordClass::Sonstiges}, {"spielen", WordClass::Verb}, {"gut", WordClass::Adjektiv},
    {"x", WordClass::Artikel},     {"der", WordClass::Artikel},  {"Ball", WordClass::Substantiv},
    {"die", WordClass::Artikel},
};

// Each decision becomes a filled optional, since an empty one tells the host to keep the proposal.
std::vector<std::optional<Decision>> Scripted(const std::vector<Decision>& answers) {
    return {answers.begin(), answers.end()};
}

} // namespace

TEST(Occurrences, ReachedByEveryRoadInTextOrder) {
    // The run gets the text without its final line feed while OfRow below gets it whole; only the
    // end differs, so the offsets agree.
    const AnalysisRun run(kRoads.substr(0, kRoads.size() - 1), Scripted(kRoadAnswers));
    ASSERT_EQ(run.host.asks.size(), kRoadAnswers.size()); // every answer was used, none kept a proposal
    const struct {
        const char* entry;
        std::vector<std::string> words;
        std::vector<std::size_t> offsets;
    } cases[] = {
        // the answer, the lower-cased form at a sentence start, a stem proposal, as written, a stem at a
        // sentence start
        {"spielen", {"spielt", "Spielen", "spielte", "spielen", "Spielt"}, {4, 16, 28, 36, 59}},
        // an Artikel answer with any stem, one on "der", the article proposal at a sentence start, one on "die"
        {"der/die/das", {"Der", "der", "die", "Der"}, {45, 49, 66, 71}},
        {"gut", {"gut"}, {11}},
        {"wir", {"wir", "wir"}, {0, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const int row = run.analysis.FindEntry(c.entry);
        ASSERT_NE(row, -1);
        const std::vector<occurrences::Occurrence> found = occurrences::OfRow(kRoads, kRoadAnswers, row);
        EXPECT_EQ(Words(kRoads, found), c.words);
        EXPECT_EQ(Offsets(found), c.offsets);
        EXPECT_EQ(found.size(), run.analysis.m_listWords.GetItemData(row)); // as many as the row counted
    }
}

TEST(Occurrences, RerunFindsWhatTheFirstRunSettled) {
    // The first run with an observer sees every word; the rerun for each row must find exactly that row's words.
    const std::string text = "Die Katzen spielten. Spielt die Katze? Katzen, Katze und Hunde. Und ein Hund; der "
                             "Hund bellt, die Hunde bellten.\nZ.B. hier.\n";
    const std::vector<Decision> answers = {
        {"der", WordClass::Artikel}, {"Katze", WordClass::Substantiv}, {"spielen", WordClass::Verb},
        {"", WordClass::Sonstiges},  {"", WordClass::Sonstiges},       {"Hund", WordClass::Substantiv},
    };
    // Only the first requests are scripted; once the answers run out, the host confirms the
    // proposals.
    ScriptedHost host(Scripted(answers));
    Analysis first(host);
    EveryWord observer;
    first.SetSettleObserver(&observer);
    first.m_strAnalyse = text;
    ASSERT_TRUE(first.RunAnalysis());
    std::vector<Decision> given = answers;
    // OfRow has no host to confirm a proposal, so each request past the scripted ones is turned
    // into an explicit decision with the stem and class that were proposed. The order must stay
    // that of the requests, because decisions are matched by position.
    for (std::size_t i = answers.size(); i < host.asks.size(); ++i) {
        given.push_back({host.asks[i].stem, host.asks[i].wordClass}); // the proposals kept
    }
    // Without this, a row that received no word would be missing from the map and escape the loop
    // below.
    ASSERT_EQ(static_cast<int>(observer.rows.size()), first.m_listWords.GetItemCount());
    std::size_t settled = 0;
    for (const auto& [row, offsets] : observer.rows) {
        SCOPED_TRACE(first.m_listWords.GetItemText(row, 0));
        EXPECT_EQ(Offsets(occurrences::OfRow(text, given, row)), offsets);
        settled += offsets.size();
    }
    // The rows together hold as many words as the run counted, so no word went unreported or was
    // reported twice.
    EXPECT_EQ(settled, static_cast<std::size_t>(first.m_nTextLength));
}

// -1 is what FindEntry gives for an entry it lacks, and 1000 lies beyond the rows this text makes.
// A text without words makes no row at all, so even row 0 is empty.
TEST(Occurrences, NoneForARowTheRunDoesNotReach) {
    EXPECT_TRUE(occurrences::OfRow(kRoads, kRoadAnswers, -1).empty());
    EXPECT_TRUE(occurrences::OfRow(kRoads, kRoadAnswers, 1000).empty());
    EXPECT_TRUE(occurrences::OfRow("\n", {}, 0).empty());
}

TEST(Occurrences, ContextLine) {
    // `occurrence` is offset and length, and `width` limits each side separately. In the first
    // case "drei" starts at 10, so a width of 5 takes bytes 5 to 9 on the left and 14 to 18 on the
    // right. Near an end of the text the side is simply shorter, without padding. Each control
    // character becomes one space, so CR LF gives two and the side keeps its length.
    const struct {
        const char* name;
        std::string_view text;
        occurrences::Occurrence occurrence;
        std::size_t width;
        const char* left;
        const char* word;
        const char* right;
    } cases[] = {
        {"both sides cut to the width", "eins zwei drei vier fuenf", {10, 4}, 5, "zwei ", "drei", " vier"},
        {"at the start of the text", "Hund bellt laut", {0, 4}, 40, "", "Hund", " bellt laut"},
        {"at the end of the text", "der Hund\n", {4, 4}, 40, "der ", "Hund", " "},
        {"line breaks and TABs as spaces", "a\r\nb\tHund\nc", {5, 4}, 40, "a  b ", "Hund", " c"},
        {"the word as written, umlaut kept",
         "gro\xDF"
         "e \xC4pfel.",
         {6, 5},
         2,
         "e ",
         "\xC4pfel",
         "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const occurrences::ContextLine line = occurrences::Context(c.text, c.occurrence, c.width);
        EXPECT_EQ(line.left, c.left);
        EXPECT_EQ(line.word, c.word);
        EXPECT_EQ(line.right, c.right);
    }
}

// Compute splits words on its own, so its count is held against that of a run on text where the
// two could drift apart: abbreviations, a digit with a hyphen, and an umlaut. The entries are
// passed as 0 because they have no part in the word count.
TEST(TextFigures, WordsAsTheRunCountsThem) {
    const AnalysisRun run("Die Katzen spielten. Spielt die Katze? Z.B. A4-Blatt, \xC4pfel!");
    EXPECT_EQ(text_figures::Compute(run.analysis.m_strAnalyse, 0).words, run.analysis.m_nTextLength);
}

TEST(Occurrences, NeighbourWordsAndLines) {
    constexpr std::string_view text = "eins zwei\ndrei, vier.\r\n\nf\xFCnf sechs";
    const occurrences::Occurrence vier{16, 4};
    const struct {
        int n;
        std::string_view word;
    } cases[] = {{0, "vier"}, {-1, "drei"},   {-2, "zwei"}, {-3, "eins"},
                 {-4, ""},    {1, "f\xFCnf"}, {2, "sechs"}, {3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(occurrences::NeighbourWord(text, vier, c.n), c.word);
    }
    // A line feed ends a line (CR LF as one), the word after an empty line two lines on.
    EXPECT_EQ(occurrences::LineNumbers(text, {{0, 4}, {5, 4}, {10, 4}, vier, {24, 4}}),
              (std::vector<std::int64_t>{1, 1, 2, 2, 4}));
}
