#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/VocabularyTable.h"
#include "core/WordClass.h"

namespace {

TEST(VocabularyTable, OffersTheListOperations) {
    VocabularyTable table;
    EXPECT_EQ(table.GetItemCount(), 0);
    const int hund = table.InsertItem(-1, "Hund");
    const int katze = table.InsertItem(0, "Katze");
    EXPECT_EQ(table.GetItemCount(), 2);
    EXPECT_EQ(table.GetItemText(hund, 0), "Hund");
    EXPECT_EQ(table.GetItemText(katze, 0), "Katze");
    EXPECT_EQ(table.GetItemText(hund, 1), "");
    EXPECT_EQ(table.GetItemData(hund), 0u);

    EXPECT_TRUE(table.SetItemText(hund, 1, "Substantiv"));
    EXPECT_TRUE(table.SetItemText(hund, 2, "7"));
    EXPECT_TRUE(table.SetItemData(hund, 7));
    EXPECT_EQ(table.GetItemText(hund, 1), "Substantiv");
    EXPECT_EQ(table.GetItemText(hund, 2), "7");
    EXPECT_EQ(table.GetItemData(hund), 7u);
    EXPECT_EQ(table.GetItemText(katze, 1), "") << "setting one row leaves the others alone";

    // The entry text is fixed at insertion; out-of-range rows and columns change nothing.
    EXPECT_FALSE(table.SetItemText(hund, 0, "Katze"));
    EXPECT_EQ(table.GetItemText(hund, 0), "Hund");
    EXPECT_FALSE(table.SetItemText(2, 1, "x"));
    EXPECT_FALSE(table.SetItemText(-1, 1, "x"));
    EXPECT_FALSE(table.SetItemText(hund, 3, "x"));
    EXPECT_FALSE(table.SetItemData(2, 1));
    EXPECT_EQ(table.GetItemText(2, 0), "");
    EXPECT_EQ(table.GetItemText(hund, 3), "");
    EXPECT_EQ(table.GetItemData(-1), 0u);
}

TEST(VocabularyTable, FindsEveryRowOfALargeTable) {
    VocabularyTable table;
    std::vector<int> rows;
    for (int i = 0; i < 20000; ++i) {
        rows.push_back(table.InsertItem(-1, "w" + std::to_string(i)));
    }
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(table.FindItem("w" + std::to_string(i)), rows[static_cast<std::size_t>(i)]) << i;
        ASSERT_EQ(table.FindItem("x" + std::to_string(i)), -1) << i;
    }
}

TEST(VocabularyTable, FindsATextGivenInTwoParts) {
    VocabularyTable table;
    const int spielen = table.InsertItem(-1, "spielen");
    table.InsertItem(-1, "spiel");
    const struct {
        const char* head;
        const char* tail;
        int expected;
    } cases[] = {
        {"spiel", "en", spielen}, {"spie", "len", spielen}, {"spielen", "", spielen},
        {"spiel", "e", -1},       {"spiel", "enn", -1},     {"Spiel", "en", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.head) + "|" + c.tail);
        EXPECT_EQ(table.FindItem(std::string_view(c.head), std::string_view(c.tail)), c.expected);
    }
}

TEST(FindEntry, FindsTheFirstRowWithExactlyThatText) {
    ScriptedHost host;
    Analysis analysis(host);
    VocabularyTable& table = analysis.m_listWords;
    EXPECT_EQ(analysis.FindEntry("Hund"), -1) << "empty table";
    const int empty = table.InsertItem(-1, "");
    const int laufen = table.InsertItem(-1, "Laufen");
    const int first = table.InsertItem(-1, "Hund");
    table.InsertItem(-1, "Hund");
    ASSERT_NE(empty, -1);

    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"", -1}, // never found, not even with an empty row present
        {"Hund", first}, {"Laufen", laufen}, {"laufen", -1}, {"Hun", -1}, {"Hunde", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(analysis.FindEntry(c.key), c.expected);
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
    analysis.CountOccurrence(row);
    EXPECT_EQ(table.GetItemText(row, 2), "1000");
    EXPECT_EQ(table.GetItemData(other), 0u);
    EXPECT_EQ(table.GetItemText(other, 2), "");
}

TEST(RecordDecision, FilesEachAnswer) {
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

TEST(RecordDecision, GrowsTheSummaryBeforeAsking) {
    ScriptedHost host({Decision{"Hund", Substantiv}, Decision{"Katze", Substantiv}});
    Analysis analysis(host);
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
    EXPECT_EQ(analysis.m_strSummary, "Kopf:\nHunde, Katzen, ");
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
