#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Analysis.h"
#include "core/Lexicon.h"
#include "core/WordClass.h"

namespace {

using enum WordClass;

// A lexicon from file text (UTF-8); fails the test when the text is refused.
Lexicon LexiconOf(std::string_view file) {
    LexiconParse parsed = Lexicon::Parse(file);
    EXPECT_TRUE(parsed.lexicon.has_value()) << parsed.error;
    return parsed.lexicon.value_or(Lexicon{});
}

// One run of `text` with `memory` attached (nullptr: the plain run); what the run learned is merged into
// `memory` afterwards, as the windows do.
struct RememberingRun : AnalysisRun {
    RememberingRun(std::string_view text, Lexicon* memory, std::vector<std::optional<Decision>> answers = {})
        : AnalysisRun(text, std::move(answers), VocabularyTable::Search::Hashed, memory) {
        if (memory != nullptr) {
            memory->Merge(analysis.m_learned);
        }
    }
};

// The figures "words decisions remembered relation".
std::string Figures(const Analysis& analysis) {
    return std::to_string(analysis.m_nTextLength) + " " + std::to_string(analysis.m_nVocabulary) + " " +
           std::to_string(analysis.m_nRemembered) + " " + analysis.m_strRelation;
}

constexpr std::string_view kHeader = "Wort\tEintrag\tWortart\n";

// Each case runs one text against a memory read from `lexicon` and checks the requests, the rows and the
// figures "words decisions remembered relation".
TEST(Remembering, SettlesWordsFromMemory) {
    const struct {
        const char* name;
        std::string lexicon; // file text; nullptr-like "-" runs the plain analysis
        const char* text;
        std::vector<std::optional<Decision>> answers;
        std::vector<std::string> asks;
        std::vector<std::string> rows;
        const char* figures;
    } cases[] = {
        {"without memory a careful answer is asked again",
         "-",
         "so der Hund der",
         {std::nullopt, Decision{"der", Artikel}, std::nullopt, Decision{"der", Artikel}},
         {"so|so|0", "der|d|4", "Hund|Hund|1", "der|d|4"},
         {"der/die/das|Artikel|2", "Hund|Substantiv|1", "so|Sonstiges|1"},
         "4 4 0 100 %"},
        {"a form answered once is not asked again in the same run",
         std::string(kHeader),
         "so der Hund der",
         {std::nullopt, Decision{"der", Artikel}},
         {"so|so|0", "der|d|4", "Hund|Hund|1"},
         {"der/die/das|Artikel|2", "Hund|Substantiv|1", "so|Sonstiges|1"},
         "4 3 1 75 %"},
        {"remembered entries appear with their class when counted, others stay out of the table",
         std::string(kHeader) + "\tso\tSonstiges\n\tHund\tSubstantiv\n\tspielen\tVerb\n",
         "so Hunde",
         {},
         {},
         {"Hund|Substantiv|1", "so|Sonstiges|1"},
         "2 0 2 0 %"},
        {"a sentence start takes the answer of its lower-case form",
         std::string(kHeader) + "\tes\tSonstiges\n\tso\tSonstiges\nist\tsein\tVerb\n",
         "Ist es so. Es ist so.",
         {},
         {},
         {"es|Sonstiges|2", "sein|Verb|2", "so|Sonstiges|2"},
         "6 0 4 0 %"},
        {"a lemma-list form takes the class the run proposes",
         "H\xC3\xA4user\tHaus\nging\tgehen\n",
         "die H\xE4user ging.",
         {},
         {"die|der/die/das|5"},
         {"der/die/das|Artikel|1", "gehen|Abk\xFCrzung|1", "Haus|Substantiv|1"},
         "3 1 2 33 %"},
        {"an answer on a remembered entry counts there with the remembered class and is no memory hit",
         std::string(kHeader) + "\tHund\tSubstantiv\n",
         "H\xFCndchen",
         {Decision{"Hund", Adjektiv}},
         {"H\xFCndchen|H\xFCndchen|4"},
         {"Hund|Substantiv|1"},
         "1 1 0 100 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Lexicon> memory;
        if (c.lexicon != "-") {
            memory = LexiconOf(c.lexicon);
        }
        const RememberingRun run(c.text, memory ? &*memory : nullptr, c.answers);
        EXPECT_EQ(run.Asks(), c.asks);
        EXPECT_EQ(RowsOf(run.analysis.m_listWords), c.rows);
        EXPECT_EQ(Figures(run.analysis), c.figures);
    }
}

// Two texts in one session: the second asks only what the first did not settle, its table holds only
// what it counted, and its summary lists only the words it asked. Saving the memory after the first
// text and loading it gives the second run exactly the same result.
TEST(Remembering, CarriesDecisionsOverToLaterRuns) {
    Lexicon memory;
    const RememberingRun first("Der Hund bellt.", &memory, {std::nullopt, std::nullopt, Decision{"bellen", Verb}});
    EXPECT_EQ(first.Asks(), (std::vector<std::string>{"Der|der/die/das|5", "Hund|Hund|1", "bellt|bellen|2"}));

    LexiconParse reloaded = Lexicon::Parse(memory.ToFile());
    ASSERT_TRUE(reloaded.lexicon.has_value()) << reloaded.error;

    const char* secondText = "Die Katze bellt nicht. Der Hund schl\xE4"
                             "ft.";
    for (Lexicon* second : {&memory, &*reloaded.lexicon}) {
        SCOPED_TRACE(second == &memory ? "same session" : "saved and loaded");
        const RememberingRun run(secondText, second);
        EXPECT_EQ(run.Asks(), (std::vector<std::string>{"Katze|Katz|1", "nicht|nichen|2",
                                                        "schl\xE4"
                                                        "ft|schl\xE4"
                                                        "fen|2"}));
        EXPECT_EQ(RowsOf(run.analysis.m_listWords),
                  (std::vector<std::string>{"bellen|Verb|1", "der/die/das|Artikel|2", "Hund|Substantiv|1",
                                            "Katz|Substantiv|1", "nichen|Verb|1",
                                            "schl\xE4"
                                            "fen|Verb|1"}));
        EXPECT_EQ(run.analysis.m_strSummary, "Um Entscheidung wurde gebeten bei:\nKatze, nicht, schl\xE4"
                                             "ft, ");
        EXPECT_EQ(Figures(run.analysis), "7 3 3 42 %");
    }
    // Both sessions remembered the same: the second run's decisions on top of the first's.
    EXPECT_EQ(memory.ToFile(), reloaded.lexicon->ToFile());
    EXPECT_EQ(memory.EntryClass("Katz"), Substantiv);
    EXPECT_EQ(memory.AnswerFor("bellt")->stem, "bellen");
}

// Answers that no file line can hold are filed but not remembered, so the next occurrence is asked.
TEST(Remembering, ForgetsAnswersAFileCannotHold) {
    Lexicon memory;
    const RememberingRun run("so so", &memory, {Decision{"", Sonstiges}, Decision{"a\tb", Sonstiges}});
    EXPECT_EQ(run.Asks(), (std::vector<std::string>{"so|so|0", "so|so|0"}));
    EXPECT_TRUE(memory.empty());
}

} // namespace
