/*
 * Checks the rows an analysis counts words in, from the bare table up to the functions that file
 * an answer there. The first tests insert, read back and find rows in a table of their own; later
 * ones take the table inside an Analysis, since FindEntry, CountOccurrence and RecordDecision work
 * on that one. A scripted host plays the user by giving the listed answers in order and keeping
 * what it was asked. Row numbers count from 0 in the order of insertion, and several tests use
 * them as indices.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/StemProposal.h"
#include "core/TextHash.h"
#include "core/VocabularyTable.h"
#include "core/WordClass.h"

namespace {

using enum WordClass;

TEST(VocabularyTable, OffersTheListOperations) {
    VocabularyTable table;
    EXPECT_EQ(table.GetItemCount(), 0);
    const int hund = table.InsertItem(-1, "Hund");
    // Position 0 does not push the earlier row down: hund still reads "Hund" below, so a row
    // number may be kept across later insertions.
    const int katze = table.InsertItem(0, "Katze");
    EXPECT_EQ(table.GetItemCount(), 2);
    EXPECT_EQ(table.GetItemText(hund, 0), "Hund");
    EXPECT_EQ(table.GetItemText(katze, 0), "Katze");
    EXPECT_EQ(table.GetItemText(hund, 1), "");
    EXPECT_EQ(table.GetItemData(hund), 0u);

    // The text in column 2 and the number of the row are stored apart, so both are set here.
    EXPECT_TRUE(table.SetItemText(hund, 1, "Substantiv"));
    EXPECT_TRUE(table.SetItemText(hund, 2, "7"));
    EXPECT_TRUE(table.SetItemData(hund, 7));
    EXPECT_EQ(table.GetItemText(hund, 1), "Substantiv");
    EXPECT_EQ(table.GetItemText(hund, 2), "7");
    EXPECT_EQ(table.GetItemData(hund), 7u);
    EXPECT_EQ(table.GetItemText(katze, 1), "") << "setting one row leaves the others alone";
    EXPECT_EQ(table.EntryText(hund), "Hund");
    EXPECT_EQ(table.LabelText(hund), "Substantiv");

    // The entry text is fixed at insertion; out-of-range rows and columns change nothing.
    EXPECT_FALSE(table.SetItemText(hund, 0, "Katze"));
    EXPECT_EQ(table.GetItemText(hund, 0), "Hund");
    // Two rows have the numbers 0 and 1, and the columns are 0 to 2, so row 2, row -1 and column 3
    // lie just outside. Setters answer false there, getters give an empty text or 0.
    EXPECT_FALSE(table.SetItemText(2, 1, "x"));
    EXPECT_FALSE(table.SetItemText(-1, 1, "x"));
    EXPECT_FALSE(table.SetItemText(hund, 3, "x"));
    EXPECT_FALSE(table.SetItemData(2, 1));
    EXPECT_EQ(table.GetItemText(2, 0), "");
    EXPECT_EQ(table.GetItemText(hund, 3), "");
    EXPECT_EQ(table.GetItemData(-1), 0u);
    EXPECT_EQ(table.EntryText(2), "");
    EXPECT_EQ(table.LabelText(-1), "");
}

TEST(VocabularyTable, FindsEveryRowOfALargeTable) {
    VocabularyTable table;
    std::vector<int> rows;
    for (int i = 0; i < 20000; ++i) {
        rows.push_back(table.InsertItem(-1, "w" + std::to_string(i)));
    }
    // The lookups wait until all rows are in, so a row lost while the table grows would show here.
    // The "x" keys have the length and digits of real ones and must still miss: "w17" is row 17,
    // "x17" is -1.
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(table.FindItem("w" + std::to_string(i)), rows[static_cast<std::size_t>(i)]) << i;
        ASSERT_EQ(table.FindItem("x" + std::to_string(i)), -1) << i;
    }
}

// Entry texts are kept in blocks: texts that fill several blocks, one far longer than a block, and views
// taken early stay what they were while later rows are added.
TEST(VocabularyTable, KeepsEveryEntryTextWhereItWas) {
    VocabularyTable table;
    const std::string huge(300000, 'h');
    std::vector<std::string> texts = {huge, "", "a"};
    for (int i = 0; i < 1200; ++i) {
        texts.push_back(std::string(700 + i % 300, static_cast<char>('a' + i % 26)) + std::to_string(i));
    }
    std::vector<std::string_view> early;
    for (const std::string& text : texts) {
        // Each view is taken right after its own insertion; if the table moved its texts as it
        // grows, the early views would point into freed memory.
        early.push_back(table.EntryText(table.InsertItem(-1, text)));
    }
    for (std::size_t row = 0; row < texts.size(); ++row) {
        ASSERT_EQ(early[row], texts[row]) << row;
        // Equal bytes are not enough: the address must be the same too, which shows that the text
        // was not copied elsewhere.
        ASSERT_EQ(table.EntryText(static_cast<int>(row)).data(), early[row].data()) << row;
        ASSERT_EQ(table.FindItem(texts[row]), static_cast<int>(row)) << row;
    }
}

// One table of cases for both searches: the hash index and the plain row-by-row scan must agree, whole
// keys, keys with their hash and keys in two parts alike, and FindEntry on top of them.
TEST(VocabularyTable, BothSearchesFindTheSameRows) {
    // The length is given because a string made from the bare literal would stop at the zero byte
    // and hold just "a", a key that must not be found below.
    const std::string withNul("a\0b", 3);
    const std::string longText(40, 'x');
    // Rows 0 and 5 are equal, and so are the empty rows 2 and 7, so a search that gives the later
    // one fails.
    const std::vector<std::string> texts = {
        "Hund", "hund", "", "spielen", "spiel", "Hund", "\xC4pfel", "", withNul, "der/die/das", longText,
    };
    // The misses lie close to real rows: one letter more or less, another case, or 40 characters
    // of which the last differs. Neither the length nor the beginning alone may decide.
    const struct {
        std::string key;
        int expected; // FindItem's row; FindEntry gives the same, -1 for the empty key
    } cases[] = {
        {"Hund", 0}, // the first of two equal rows
        {"hund", 1},
        {"", 2}, // the first empty row, which FindEntry never gives
        {"spielen", 3},
        {"spiel", 4},
        {"spie", -1},
        {"spielenn", -1},
        {"Hunde", -1},
        {"HUND", -1},
        {"\xC4pfel", 6},
        {"\xE4pfel", -1},
        {withNul, 8},
        {"a", -1},
        {"der/die/das", 9},
        {"der/die/da", -1},
        {longText, 10},
        {std::string(39, 'x') + "y", -1},
        {std::string(41, 'x'), -1},
    };
    for (const auto search : {VocabularyTable::Search::Hashed, VocabularyTable::Search::RowByRow}) {
        SCOPED_TRACE(search == VocabularyTable::Search::Hashed ? "hashed" : "row by row");
        ScriptedHost host;
        Analysis analysis(host, search);
        VocabularyTable& table = analysis.m_listWords;
        for (const std::string& text : texts) {
            table.InsertItem(-1, text);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE("key \"" + c.key + "\"");
            EXPECT_EQ(table.FindItem(c.key), c.expected);
            EXPECT_EQ(table.FindItem(c.key, text_hash::Hash(c.key)), c.expected);
            // The end is included, so either part may be empty: "Hund" is tried in five ways, from
            // "" + "Hund" to "Hund" + "", and the empty key in one.
            for (std::size_t split = 0; split <= c.key.size(); ++split) {
                const std::string_view key = c.key;
                EXPECT_EQ(table.FindItem(key.substr(0, split), key.substr(split)), c.expected) << "split at " << split;
            }
            // The empty key has no entry although row 2 is empty. This fits RecordDecision, which
            // adds a new row for each empty stem in the test further down.
            const int entry = c.key.empty() ? -1 : c.expected;
            EXPECT_EQ(analysis.FindEntry(c.key), entry);
            EXPECT_EQ(analysis.FindEntry(c.key, text_hash::Hash(c.key)), entry);
            EXPECT_EQ(analysis.FindEntry(stem::Proposal{c.key, {}}), entry);
        }
        // The two parts are read as one word: "spiel" + "en" is "spielen" in row 3, not row 4,
        // which the first part alone would find.
        EXPECT_EQ(analysis.FindEntry(stem::Proposal{"spiel", "en"}), 3);
        EXPECT_EQ(analysis.FindEntry(stem::Proposal{}), -1);
    }
}

TEST(VocabularyTable, KeepsEachRowsTextsAmongManyRepeatedOnes) {
    // More distinct texts than the columns keep at hand, set in turn, repeated, overwritten and emptied.
    VocabularyTable table;
    constexpr int kRows = 60;
    // Every fifth label is empty and the others repeat after 13 rows: row 4 gets "", rows 0 and 13
    // both get "Klasse 0".
    const auto label = [](int i) { return i % 5 == 4 ? std::string() : "Klasse " + std::to_string(i % 13); };
    const auto frequency = [](int i) { return std::to_string(i % 11); };
    for (int i = 0; i < kRows; ++i) {
        const int row = table.InsertItem(-1, "Wort" + std::to_string(i));
        // Gives each row something to overwrite; where the final label is empty, "vorher" must not
        // show through.
        table.SetItemText(row, 1, "vorher");
        table.SetItemText(row, 1, label(i));
        table.SetItemText(row, 2, frequency(i));
    }
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(table.GetItemText(i, 1), label(i)) << i;
        EXPECT_EQ(table.LabelText(i), label(i)) << i;
        EXPECT_EQ(table.GetItemText(i, 2), frequency(i)) << i;
    }
}

TEST(CountOccurrence, RaisesValueAndTextTogether) {
    ScriptedHost host;
    Analysis analysis(host);
    VocabularyTable& table = analysis.m_listWords;
    const int row = table.InsertItem(-1, "Hund");
    table.SetItemData(row, 1);
    table.SetItemText(row, 2, "1");
    const int other = table.InsertItem(-1, "Katze");
    for (const char* expected : {"2", "3", "4"}) {
        analysis.CountOccurrence(row);
        EXPECT_EQ(table.GetItemText(row, 2), expected);
        EXPECT_EQ(std::to_string(table.GetItemData(row)), expected);
    }
    // Setting the value alone leaves the text as shown; setting the text shows it until the next count.
    table.SetItemData(row, 999);
    EXPECT_EQ(table.GetItemText(row, 2), "4");
    table.SetItemText(row, 2, "viele");
    EXPECT_EQ(table.GetItemText(row, 2), "viele");
    // The count goes on from the number and not from the text: 999 becomes 1000, and the new text
    // replaces "viele".
    analysis.CountOccurrence(row);
    EXPECT_EQ(table.GetItemText(row, 2), "1000");
    EXPECT_EQ(table.GetItemData(other), 0u);
    EXPECT_EQ(table.GetItemText(other, 2), "");
}

TEST(RecordDecision, FilesEachAnswer) {
    // One call is made for each answer, with the same word and proposal, so the answers alone make
    // the difference. In the fourth case the Verb answer makes the row "der/die/das", and the
    // Artikel answer "egal" then counts on it: one row, label Verb, frequency 2.
    const struct {
        const char* name;
        std::vector<std::optional<Decision>> answers;
        std::vector<std::string> rows;
    } cases[] = {
        {"the proposal kept", {std::nullopt}, {"Vorschlag|Verb|1"}},
        {"an Artikel answer lands on der/die/das whatever its stem",
         {Decision{"xyz", Artikel}},
         {"der/die/das|Artikel|1"}},
        {"an empty Artikel answer too", {Decision{"", Artikel}, Decision{"der", Artikel}}, {"der/die/das|Artikel|2"}},
        {"der/die/das typed with another class creates the row with that label",
         {Decision{"der/die/das", Verb}, Decision{"egal", Artikel}},
         {"der/die/das|Verb|2"}},
        {"an empty stem makes a new empty row each time",
         {Decision{"", Substantiv}, Decision{"", Sonstiges}, Decision{"", Substantiv}},
         {"|Substantiv|1", "|Sonstiges|1", "|Substantiv|1"}},
        {"the label is written once",
         {Decision{"Hund", Substantiv}, Decision{"Hund", Verb}, Decision{"Hund", Abkuerzung}},
         {"Hund|Substantiv|3"}},
        {"texts differing in case are two rows",
         {Decision{"Laufen", Substantiv}, Decision{"laufen", Verb}},
         {"Laufen|Substantiv|1", "laufen|Verb|1"}},
        {"every label",
         {Decision{"a", Sonstiges}, Decision{"b", Substantiv}, Decision{"c", Verb}, Decision{"d", Abkuerzung},
          Decision{"e", Adjektiv}},
         {"a|Sonstiges|1", "b|Substantiv|1", "c|Verb|1", "d|Abk\xFCrzung|1", "e|Adjektiv|1"}},
        {"any bytes as stem",
         {Decision{std::string("\0\x80\t", 3), Sonstiges}},
         {std::string("\0\x80\t", 3) + "|Sonstiges|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host(c.answers);
        Analysis analysis(host);
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            analysis.RecordDecision("Wort", "Vorschlag", Verb);
        }
        EXPECT_EQ(RowsOf(analysis.m_listWords), c.rows);
        for (int row = 0; row < analysis.m_listWords.GetItemCount(); ++row) {
            EXPECT_EQ(analysis.m_listWords.GetItemText(row, 2), std::to_string(analysis.m_listWords.GetItemData(row)));
        }
    }
}

TEST(RecordDecision, FindsARowMadeWhileAsking) {
    // A host that files the proposed stem itself while the request is open.
    class RowMakingHost final : public AnalysisHost {
    public:
        // Set after the analysis is built, since the analysis takes the host in its constructor; a
        // request before that would go through a null pointer.
        Analysis* analysis = nullptr;
        Decision RequestDecision(const DecisionRequest& request) override {
            analysis->m_listWords.InsertItem(-1, request.stem);
            return Decision{std::string(request.stem), request.wordClass};
        }
        void ShowMessage(std::string_view /*text*/) override {}
        void RefreshFields() override {}
    };
    RowMakingHost host;
    Analysis analysis(host);
    host.analysis = &analysis;
    // The row must be looked for after the answer: a search made before the request would find
    // nothing and lead to a second "Hund". The host's row keeps its empty label, since a label is
    // written when the analysis creates a row, and its number goes from 0 to 1.
    ASSERT_TRUE(analysis.RecordAskedDecision(DecisionRequest{"Hunde", "Hund", Substantiv}));
    EXPECT_EQ(RowsOf(analysis.m_listWords), (std::vector<std::string>{"Hund||1"}));
}

TEST(RecordDecision, GrowsTheSummaryBeforeAsking) {
    ScriptedHost host({Decision{"Hund", Substantiv}, Decision{"Katze", Substantiv}});
    Analysis analysis(host);
    // Without this the host has no summary to copy, and summaryAtAsk would stay empty.
    host.Watch(analysis);
    analysis.m_strSummary = "Kopf:\n";
    analysis.RecordDecision("Hunde", "Hund", Substantiv);
    analysis.RecordDecision("Katzen", "Katze", Substantiv);

    ASSERT_EQ(host.asks.size(), 2u);
    EXPECT_EQ(host.asks[0].word, "Hunde");
    EXPECT_EQ(host.asks[0].stem, "Hund");
    EXPECT_EQ(host.asks[0].wordClass, Substantiv);
    EXPECT_EQ(host.asks[0].summaryAtAsk, "Kopf:\nHunde, ");
    EXPECT_EQ(host.asks[1].summaryAtAsk, "Kopf:\nHunde, Katzen, ");
    // The same text as at the second request: an answer adds nothing to the summary, which holds
    // the words as written and not their stems.
    EXPECT_EQ(analysis.m_strSummary, "Kopf:\nHunde, Katzen, ");
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
