/*
 * Runs whole texts through the analysis with scripted answers and checks what it asks, files,
 * counts and reports. An AnalysisRun runs its text as it is constructed, so a test only reads the
 * results: the host recorded the requests, messages and events, and the analysis holds the word
 * table and the figures. Answers are used up in the order of the requests. What a word is counted
 * on depends on the rows filed before it and on whether it stands at a sentence start, so the
 * order of words and marks in the texts matters.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/WordClass.h"

namespace {

using enum WordClass;

// The summary is this heading followed by each asked word and ", "; a run that asks nothing shows
// the heading alone.
constexpr const char* kSummaryHeading = "Um Entscheidung wurde gebeten bei:\n";

// Each case runs one text with the given answers (none: every proposal confirmed) and checks the
// requests as "word|stem|class" and the rows as "entry text|label|frequency".
TEST(RunAnalysis, SettlesEveryWord) {
    // The class in a request is the number of the WordClass and in a row its label: 0 Sonstiges, 1
    // Substantiv, 2 Verb, 3 Abkürzung, 4 Adjektiv, 5 Artikel.
    const struct {
        const char* name;
        const char* text;
        // One answer per request, in order; std::nullopt confirms the proposal. In "und Katze
        // Katze" the first answer files "und" as proposed, the second files "Katze" in place of
        // the proposed stem "Katz", and the second "Katze" is then found as written.
        std::vector<std::optional<Decision>> answers;
        std::vector<std::string> asks;
        // In dictionary order, not in the order of filing: "und Katze Katze" files "und" first but
        // lists "Katze" before it. Rows with equal texts keep their order of filing, as the two
        // empty entries of the last case show.
        std::vector<std::string> rows;
    } cases[] = {
        {"an article at a sentence start is proposed as Artikel after the verb and adjective attempts",
         "Der Hund.",
         {},
         {"Der|der/die/das|5", "Hund|Hund|1"},
         {"der/die/das|Artikel|1", "Hund|Substantiv|1"}},
        {"repeated sentences are counted on their entries, the article through its proposal",
         "Der Hund. Der Hund.",
         {},
         {"Der|der/die/das|5", "Hund|Hund|1"},
         {"der/die/das|Artikel|2", "Hund|Substantiv|2"}},
        {"a sentence start is found in lower case",
         "Hund und. Und",
         {},
         {"Hund|Hund|1", "und|und|3"},
         {"Hund|Substantiv|1", "und|Abk\xFCrzung|2"}},
        {"a word found as written is counted without guessing a stem",
         "und Katze Katze",
         {std::nullopt, Decision{"Katze", Substantiv}},
         {"und|und|0", "Katze|Katz|1"},
         {"Katze|Substantiv|2", "und|Sonstiges|1"}},
        // The stem comes from the last (empty) attempt, the class from the last non-empty one.
        {"a verb at a sentence start keeps the word as its stem", "Spielt", {}, {"Spielt|Spielt|2"}, {"Spielt|Verb|1"}},
        {"an adjective guess at a sentence start", "Hier!", {}, {"Hier|Hier|4"}, {"Hier|Adjektiv|1"}},
        {"a sentence start is found through its verb stem",
         "spielen. Spielt",
         {},
         {"spielen|spielen|4"},
         {"spielen|Adjektiv|2"}},
        {"a sentence start found under a stem is looked up anew once its lower-cased form has a row",
         "spielen. Spielt. und Xyz. Spielt",
         {std::nullopt, std::nullopt, Decision{"spielt", Verb}},
         {"spielen|spielen|4", "und|und|0", "Xyz|Xyz|1"},
         {"spielen|Adjektiv|2", "spielt|Verb|2", "und|Sonstiges|1"}},
        {"a sentence start found under a stem is looked up anew once a stem tried before has a row",
         "Der Hund. Der Hund. Xyz. Der",
         {std::nullopt, std::nullopt, Decision{"d", Adjektiv}},
         {"Der|der/die/das|5", "Hund|Hund|1", "Xyz|Xyz|1"},
         {"d|Adjektiv|2", "der/die/das|Artikel|2", "Hund|Substantiv|2"}},
        {"in mid-sentence only the noun guess runs",
         "spielen er Spielt",
         {},
         {"spielen|spielen|4", "er|er|0", "Spielt|Spielt|1"},
         {"er|Sonstiges|1", "spielen|Adjektiv|1", "Spielt|Substantiv|1"}},
        {"a sentence start guessed as adjective skips the noun guess",
         "Hund. Hunde",
         {},
         {"Hund|Hund|1", "Hunde|Hunde|4"},
         {"Hund|Substantiv|1", "Hunde|Adjektiv|1"}},
        {"in mid-sentence a plural is counted on its noun stem",
         "Hund Hunde",
         {},
         {"Hund|Hund|1"},
         {"Hund|Substantiv|2"}},
        {"a word without any proposal before a dot is an abbreviation",
         "Ich komme so.",
         {},
         {"Ich|Ich|1", "komme|kommen|2", "so|so|3"},
         {"Ich|Substantiv|1", "kommen|Verb|1", "so|Abk\xFCrzung|1"}},
        {"the dot of an abbreviation starts a sentence",
         "z.B.",
         {},
         {"z|z|3", "B|B|1"},
         {"B|Substantiv|1", "z|Abk\xFCrzung|1"}},
        {"a word with a proposal before a dot is no abbreviation", "Haus.", {}, {"Haus|Haus|1"}, {"Haus|Substantiv|1"}},
        {"digits and hyphens split words",
         "A4-Blatt",
         {},
         {"A|A|1", "Blatt|Blatt|1"},
         {"A|Substantiv|1", "Blatt|Substantiv|1"}},
        {"letters beyond the 59 split words too",
         "caf\xE9s na\xEFve \x8Akoda",
         {},
         {"caf|caf|0", "s|s|0", "na|na|0", "ve|ven|2", "koda|koda|0"},
         {"caf|Sonstiges|1", "koda|Sonstiges|1", "na|Sonstiges|1", "s|Sonstiges|1", "ven|Verb|1"}},
        // clang-format off
        {"umlauts and sharp s belong to words",
         "Die Stra\xDF" "e \xFC" "bte",
         {},
         {"Die|der/die/das|5", "Stra\xDF" "e|Stra\xDF|1", "\xFC" "bte|\xFC" "ben|2"},
         {"der/die/das|Artikel|1", "Stra\xDF|Substantiv|1", "\xFC" "ben|Verb|1"}},
        // clang-format on
        // A form's row is found again without the rules once they found it; these cases change what the rules
        // would find after that.
        {"a form counted under its stem is counted on its own row once it is an entry",
         "Hund Hunde Hunde Maus Hunde",
         {std::nullopt, Decision{"Hunde", Substantiv}},
         {"Hund|Hund|1", "Maus|Maus|1"},
         {"Hund|Substantiv|3", "Hunde|Substantiv|2"}},
        {"a form found in lower case at a sentence start is counted on its own row once it is an entry",
         "und. Und Maus. Und",
         {std::nullopt, Decision{"Und", Sonstiges}},
         {"und|und|3", "Maus|Maus|1"},
         {"Und|Sonstiges|2", "und|Abk\xFCrzung|2"}},
        {"a form counted under its stem in a sentence takes the sentence start's roads there",
         "Hund Hunde. Hunde",
         {},
         {"Hund|Hund|1", "Hunde|Hunde|4"},
         {"Hund|Substantiv|2", "Hunde|Adjektiv|1"}},
        {"a form found in lower case at a sentence start is guessed in a sentence",
         "und. Und Und",
         {},
         {"und|und|3", "Und|Und|1"},
         {"Und|Substantiv|1", "und|Abk\xFCrzung|2"}},
        {"a form asked about in a sentence and filed under its proposal is counted there in a sentence",
         "und Hunde Hunde. Hunde Hunde",
         {},
         {"und|und|0", "Hunde|Hund|1", "Hunde|Hunde|4"},
         {"Hund|Substantiv|2", "Hunde|Adjektiv|2", "und|Sonstiges|1"}},
        {"a form asked about in a sentence and filed under another stem is asked about again",
         "und Hunde Hunde Hunde",
         {std::nullopt, Decision{"Tier", Substantiv}, Decision{"Hunde", Substantiv}},
         {"und|und|0", "Hunde|Hund|1", "Hunde|Hund|1"},
         {"Hunde|Substantiv|2", "Tier|Substantiv|1", "und|Sonstiges|1"}},
        {"every answer is filed as given",
         "Hund Katze Maus Igel Wurm",
         {Decision{"Tier", Substantiv}, Decision{"Tier", Verb}, Decision{"", Sonstiges}, Decision{"egal", Artikel},
          Decision{"", Adjektiv}},
         {"Hund|Hund|1", "Katze|Katz|1", "Maus|Maus|1", "Igel|Igel|1", "Wurm|Wurm|1"},
         {"|Sonstiges|1", "|Adjektiv|1", "der/die/das|Artikel|1", "Tier|Substantiv|2"}},
    };
    // The table searched row by row is the benchmark's baseline: it must settle every word the same way.
    for (const auto search : {VocabularyTable::Search::Hashed, VocabularyTable::Search::RowByRow}) {
        SCOPED_TRACE(search == VocabularyTable::Search::Hashed ? "hashed" : "row by row");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Every case gets a run of its own, since a row left from another text would change
            // what is asked.
            const AnalysisRun run(c.text, c.answers, search);
            EXPECT_EQ(run.Asks(), c.asks);
            EXPECT_EQ(RowsOf(run.analysis.m_listWords), c.rows);
        }
    }
}

// Between "Ende" and "Spielt" stands the text under test. One dot, exclamation mark or question
// mark anywhere in it makes the next word a sentence start; commas, blanks, line breaks and
// hyphens do not.
TEST(RunAnalysis, SetsTheSentenceStartAfterAnyMarkAndAnySeparators) {
    // "Spielt" is proposed as Verb at a sentence start and as Substantiv elsewhere.
    const struct {
        const char* between;
        WordClass expected;
    } cases[] = {
        {". ", Verb},      {"! ", Verb},    {"? ", Verb},       {". \n\n", Verb},  {".)\t\"", Verb},
        {".", Verb},       {"...", Verb},   {", ", Substantiv}, {" ", Substantiv}, {"\n\n", Substantiv},
        {"-", Substantiv}, {" 1.5 ", Verb}, // a dot between digits still marks a sentence end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.between) + "\"");
        const AnalysisRun run(std::string("Ende") + c.between + "Spielt");
        // "Ende" is the first request and "Spielt" the second; the size must hold before asks[1]
        // is read.
        ASSERT_EQ(run.host.asks.size(), 2u);
        // The stem is "Spielt" on both roads, as the verb guess at a sentence start keeps the word
        // and the noun guess takes nothing off it. The class alone tells which road was taken.
        EXPECT_EQ(run.host.asks[1].stem, "Spielt");
        EXPECT_EQ(run.host.asks[1].wordClass, c.expected);
    }
}

// Checks the figures in the fields, in the message and in the refresh against one another. The
// relation is requests * 100 / words in whole numbers: 1 request for 3 words gives 33 %, and a
// text without words gives 0 %.
TEST(RunAnalysis, LeavesFiguresSummaryAndHistogram) {
    const struct {
        const char* name;
        // A std::string because one text begins with NUL, where a C string would end; its length
        // of 6 is passed explicitly.
        std::string text;
        std::int32_t words;
        std::int32_t decisions;
        const char* relation;
        // nullptr leaves the summary unchecked, which spares the row with the two very long words
        // from repeating them.
        const char* summary;
    } cases[] = {
        {"every word asked", "Der Hund.", 2, 2, "100 %", "Der, Hund, "},
        {"half of them asked", "Der Hund. Der Hund.", 4, 2, "50 %", "Der, Hund, "},
        {"the relation truncates", "Hund Hund Hund", 3, 1, "33 %", "Hund, "},
        {"a text without words", "123 ... -- !?", 0, 0, "0 %", ""},
        {"a text of separators only, NUL and 0x80-0x9F included", std::string("\0\x80\x85\x9F\xA0\xFF", 6), 0, 0, "0 %",
         ""},
        {"a word of 100 letters counts", std::string(100, 'a') + " " + std::string(99, 'b'), 2, 2, "100 %", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisRun run(c.text);
        const Analysis& analysis = run.analysis;
        // m_nTextLength counts words, not characters: "Der Hund." gives 2.
        EXPECT_EQ(analysis.m_nTextLength, c.words);
        // m_nVocabulary counts the requests of the run. "Der Hund. Der Hund." has 4 words but 2
        // requests, as the second sentence finds both rows.
        EXPECT_EQ(analysis.m_nVocabulary, c.decisions);
        EXPECT_EQ(analysis.m_strRelation, c.relation);
        if (c.summary != nullptr) {
            EXPECT_EQ(analysis.m_strSummary, std::string(kSummaryHeading) + c.summary);
        }
        // The summary is shown once, every run, and the fields are refreshed after it with the final figures.
        std::vector<std::string> expectedEvents(static_cast<std::size_t>(c.decisions), "ask");
        // For two requests the full order is ask, ask, message, refresh.
        expectedEvents.insert(expectedEvents.end(), {"message", "refresh"});
        EXPECT_EQ(run.host.events, expectedEvents);
        ASSERT_EQ(run.host.messages.size(), 1u);
        EXPECT_EQ(run.host.messages[0], analysis.m_strSummary);
        ASSERT_TRUE(run.host.refreshed.has_value());
        // These are the figures the host saw at the moment of the refresh, so a refresh made
        // before the last word was counted would fail here.
        EXPECT_EQ(run.host.refreshed->textLength, c.words);
        EXPECT_EQ(run.host.refreshed->vocabulary, c.decisions);
        EXPECT_EQ(run.host.refreshed->relation, c.relation);
        // The histogram has its 100 slots even after a text without a word; a slot's index is the
        // word length, 0 to 99.
        ASSERT_EQ(analysis.m_anLengths.size(), 100u);
    }
}

TEST(RunAnalysis, SummaryListsTheAskedWordsAsWritten) {
    // Ten words, seven requests. "Die" and the later "der" are counted on the row "der/die/das"
    // that the first request filed, and the second "Hund" on its own row. "Katzen" is listed as it
    // stands in the text, whatever stem it is filed under.
    const AnalysisRun run("Der Hund. Die Katzen, \xC4pfel und z.B. der Hund!");
    EXPECT_EQ(run.analysis.m_strSummary, std::string(kSummaryHeading) + "Der, Hund, Katzen, \xC4pfel, und, z, B, ");
    EXPECT_EQ(run.analysis.m_nTextLength, 10);
    EXPECT_EQ(run.analysis.m_nVocabulary, 7);
    EXPECT_EQ(run.analysis.m_strRelation, "70 %");
}

// Sets up host and analysis by hand, since the row for "Hund" must be in the table before the run
// starts.
TEST(RunAnalysis, SummaryIsShownEvenWhenNoWordIsAsked) {
    ScriptedHost host;
    Analysis analysis(host);
    const int row = analysis.m_listWords.InsertItem(-1, "Hund");
    // The item data is the row's frequency, so the row starts at 1.
    analysis.m_listWords.SetItemData(row, 1);
    analysis.m_strAnalyse = "Hund Hund\n";
    analysis.RunAnalysis();
    EXPECT_TRUE(host.asks.empty());
    EXPECT_EQ(host.messages, std::vector<std::string>{kSummaryHeading});
    EXPECT_EQ(analysis.m_strRelation, "0 %");
    // The run adds to a frequency that is already there: 1 + 2 occurrences = 3. Column 2 gives it
    // as text.
    EXPECT_EQ(analysis.m_listWords.GetItemText(row, 2), "3");
}

TEST(RunAnalysis, HandsEachRequestItsPlaceAndTheReasonOfItsProposal) {
    using Road = ProposalReason::Road;
    // Words 1-8 at offsets 0, 4, 9, 17, 24, 28, 33 and 37; "das" is counted on "der/die/das" without a request.
    const AnalysisRun run("Der Hund spielt. Hunde, das Haus und so.");
    const struct {
        const char* word;
        std::size_t offset;
        // Counts every word of the text, asked or not: "das" takes number 5 without a request, so
        // "Haus" is word 6 but question 5.
        std::int64_t wordNumber;
        Road road;
        WordClass ruleClass;
        const char* suffix;
        // The form the rule worked on. At the sentence start that is the lower-cased word, "hunde"
        // for "Hunde"; inside the sentence "Haus" keeps its capital.
        const char* ruleWord;
    } cases[] = {
        {"Der", 0, 1, Road::ArticleForm, Artikel, "", "der"},
        {"Hund", 4, 2, Road::ClassRule, Substantiv, "", "Hund"},
        {"spielt", 9, 3, Road::ClassRule, Verb, "t", "spielt"},
        // Verb "hunden", then adjective "hund" of the lower-cased word; neither is an entry.
        {"Hunde", 17, 4, Road::SentenceStart, Adjektiv, "e", "hunde"},
        {"Haus", 28, 6, Road::ClassRule, Substantiv, "", "Haus"},
        {"und", 33, 7, Road::None, Sonstiges, "", "und"},
        {"so", 37, 8, Road::Abbreviation, Abkuerzung, "", "so"},
    };
    // Must hold before the loop, which reads asks by the index of the case.
    ASSERT_EQ(run.host.asks.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const ScriptedHost::Ask& ask = run.host.asks[i];
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ask.word, c.word);
        EXPECT_EQ(ask.offset, c.offset);
        EXPECT_EQ(ask.wordNumber, c.wordNumber);
        // Question numbers start at 1 and count the requests alone.
        EXPECT_EQ(ask.questionNumber, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(ask.road, c.road);
        // Without a road no rule made the proposal, so its class and word are not compared; the
        // values given for "und" merely fill the row. The suffix is still expected to be empty.
        if (c.road != Road::None) {
            EXPECT_EQ(ask.ruleClass, c.ruleClass);
            EXPECT_EQ(ask.ruleWord, c.ruleWord);
        }
        EXPECT_EQ(ask.suffix, c.suffix);
    }
}

// The third member of a Decision stops the run. The stem and class that come with it are dropped:
// no row "egal" appears.
TEST(RunAnalysis, StopsWhereTheHostSaysSo) {
    // The second request stops the run: the first answer is filed, nothing after it is asked or filed, and the run
    // ends without the summary and without refreshing the fields. The words before it stand counted.
    const AnalysisRun run("Hund Hund Hund Katze Maus", {std::nullopt, Decision{"egal", Verb, true}});
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.Asks(), (std::vector<std::string>{"Hund|Hund|1", "Katze|Katz|1"}));
    // Neither "message" nor "refresh" follows the second request.
    EXPECT_EQ(run.host.events, (std::vector<std::string>{"ask", "ask"}));
    EXPECT_FALSE(run.host.refreshed.has_value());
    // The first "Hund" is counted as its answer is filed and the next two on that row, all before
    // "Katze" is asked about.
    EXPECT_EQ(RowsOf(run.analysis.m_listWords), std::vector<std::string>{"Hund|Substantiv|3"});

    // The counterpart: a run nobody stops reports that it completed.
    const AnalysisRun whole("Hund Katze Maus");
    EXPECT_TRUE(whole.completed);
}

// A form seen hundreds of times, at sentence starts and inside sentences, is counted every time.
TEST(RunAnalysis, CountsAFormSeenHundredsOfTimes) {
    std::string text;
    for (int i = 0; i < 700; ++i) {
        // Joined, the text reads "Hund. Hund Hund. Hund Hund." and so on. The second word of each
        // turn follows a dot and is a sentence start; the first follows a blank and stands inside
        // a sentence, except at the very start of the text. Two words a turn make 1400.
        text += "Hund. Hund ";
    }
    const AnalysisRun run(text);
    EXPECT_EQ(run.Asks(), std::vector<std::string>{"Hund|Hund|1"});
    EXPECT_EQ(RowsOf(run.analysis.m_listWords), std::vector<std::string>{"Hund|Substantiv|1400"});
}

// Thousands of forms, each found under its stem inside a sentence, make the memo grow several times over;
// every form is still counted on its stem's row, the words the memo counted before it grew among them.
// Half the forms are long ones that differ only in their last letters.
TEST(RunAnalysis, CountsEveryFormWhileTheMemoGrows) {
    // 24 letters, so the loops below make 24 * 24 * 6 = 3456 stems.
    constexpr std::string_view kLetters = "abcdfghijklmopqrstuvwxyz"; // no e, so that "-e" is the only suffix
    std::vector<std::string> stems;
    for (const char a : kLetters) {
        for (const char b : kLetters) {
            for (const char c : kLetters.substr(0, 6)) {
                // Of the six last letters a, b and c give the short stems and d, f and g the long
                // ones. The std::string comes first so that each + appends a character.
                stems.push_back(std::string(c < 'd' ? "Q" : "Qxxxxxxxxxxxxxxxxxxxx") + a + b + c);
            }
        }
    }
    // "und" takes the sentence start. A form in its place would be proposed whole as an adjective,
    // as "Hunde" is, and not be filed under its stem.
    std::string text = "und";
    for (const std::string& stem : stems) {
        // The first occurrence is asked about and filed under the stem without its "e"; the second
        // is found there without a request.
        text += " " + stem + "e " + stem + "e"; // counted by the memo before it grows
    }
    // By now every form has been filed, so these passes look up early and late forms alike in the
    // grown memo.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& stem : stems) {
            text += " " + stem + "e";
        }
    }
    const AnalysisRun run(text);
    ASSERT_TRUE(run.completed);
    // One request per stem and one for "und"; a form the memo lost or confused with another would
    // show here or in the counts.
    EXPECT_EQ(run.Asks().size(), stems.size() + 1);
    const std::vector<std::string> rows = RowsOf(run.analysis.m_listWords);
    ASSERT_EQ(rows.size(), stems.size() + 1);
    for (const std::string& row : rows) {
        // Passes over the row of "und", the one entry that does not begin with Q.
        if (row.front() == 'Q') {
            // Two occurrences from the first loop and one from each of the two passes.
            EXPECT_TRUE(row.ends_with("|Substantiv|4")) << row;
        }
    }
}

// CountWords needs no run and no host, yet must split words as the run does.
TEST(RunAnalysis, CountWordsCountsWhatTheRunCounts) {
    // Some literals are broken after a hex escape because the letters b and e that follow are hex
    // digits and would be read as part of it.
    const std::string texts[] = {
        "",
        "123 ... -- !?",
        "Der Hund. Der Hund.",
        "A4-Blatt z.B. caf\xE9s",
        std::string("\0Hund\0\x85Katze", 11),
        "\xC4pfel \xFC"
        "ber Stra\xDF"
        "e",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const AnalysisRun run(text);
        // Counts the text as the analysis holds it, so both sides see the same characters.
        EXPECT_EQ(Analysis::CountWords(run.analysis.m_strAnalyse), run.analysis.m_nTextLength);
    }
    // Repeated words count each time, and the last word counts though no separator follows it.
    EXPECT_EQ(Analysis::CountWords("Der Hund, der bellt"), 4);
}

// A word's length is its number of Windows-1252 bytes, so "Äß" has length 2.
TEST(RunAnalysis, CountsWordLengthsBelowOneHundred) {
    const AnalysisRun run("Der Hund, der Hund und " + std::string(150, 'x') + " " + std::string(100, 'y') + " " +
                          std::string(99, 'z') + " \xC4\xDF");
    std::vector<std::uint32_t> expected(100, 0);
    expected[2] = 1; // Äß
    // "Der", "der" and "und"; the two "Hund" go into slot 4.
    expected[3] = 3;
    expected[4] = 2;
    // 99 is the last slot. The words of 100 and 150 letters have none and are left out, not added
    // to it.
    expected[99] = 1;
    EXPECT_EQ(run.analysis.m_anLengths, expected);
    // The seven words in the slots and the two that are too long for them: the word count has no
    // limit on length.
    EXPECT_EQ(run.analysis.m_nTextLength, 9);
}

} // namespace
