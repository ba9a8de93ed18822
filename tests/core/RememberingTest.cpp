#include <cstdint>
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

// The layers a run remembers with, held for as long as the run (placed before it).
struct Layers {
    LexiconLayers layers;
};

// One run of `text` with `memory` as its own lexicon (nullptr: the plain run) over the shipped lexicons `shipped`;
// what the run learned is merged into `memory` afterwards, as the windows do.
struct RememberingRun : Layers, AnalysisRun {
    RememberingRun(std::string_view text, Lexicon* memory, std::vector<std::optional<Decision>> answers = {},
                   std::vector<const Lexicon*> shipped = {})
        : Layers{LexiconLayers{memory, std::move(shipped)}},
          AnalysisRun(text, std::move(answers), VocabularyTable::Search::Hashed, memory ? &layers : nullptr) {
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
        EXPECT_EQ(Figures(run.analysis), "7 3 4 42 %");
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

// Analysing a text again with what its own analysis left remembered (in the same session, or through a saved and
// loaded file) asks nothing and gives the same rows. Texts of forms settled at sentence starts and inside sentences,
// by the rules and by answers, where later entries lie on the rules' road of earlier forms. Remembering used to
// take such an entry for a form that had gone elsewhere the first time ("spielt" below went to "spielen").
TEST(Remembering, AnalysingAgainGivesTheSameTable) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::optional<Decision>> answers;
    } cases[] = {
        {"a later entry on the road of an answered form",
         "so spielt und spielen spielt",
         {std::nullopt, Decision{"spiel", Verb}}},
        {"a later entry on the road of a form the rules settled",
         "Ein Ei. Ein ein Ei. Eier ein Ein.",
         {std::nullopt, Decision{"Ei", Substantiv}, Decision{"ein", Artikel}, Decision{"Ein", Sonstiges}}},
        {"sentence starts and the same forms inside",
         "Der Hund. Hunde der Hund. Hund der. Der Hunde.",
         {Decision{"Hund", Verb}, std::nullopt, Decision{"d", Adjektiv}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lexicon memory;
        const RememberingRun first(c.text, &memory, c.answers);
        LexiconParse reloaded = Lexicon::Parse(memory.ToFile());
        ASSERT_TRUE(reloaded.lexicon.has_value()) << reloaded.error;
        for (Lexicon* again : {&memory, &*reloaded.lexicon}) {
            SCOPED_TRACE(again == &memory ? "same session" : "saved and loaded");
            const RememberingRun run(c.text, again);
            EXPECT_EQ(run.Asks(), std::vector<std::string>{});
            EXPECT_EQ(RowsOf(run.analysis.m_listWords), RowsOf(first.analysis.m_listWords));
            EXPECT_EQ(run.analysis.m_nTextLength, first.analysis.m_nTextLength);
        }
    }
}

// The same over many small texts drawn from forms whose roads cross, with answers that make entries on those roads.
TEST(Remembering, AnalysingAgainGivesTheSameTableForManyTexts) {
    const char* forms[] = {"Ein",       "ein", "Ei",     "Eier",   "Eine",    "eine",  "der",  "Der",
                           "die",       "Die", "spielt", "Spielt", "spielen", "Spiel", "Haus", "Hauses",
                           "H\xE4user", "ist", "Ist",    "sein",   "Kasse",   "Kass"};
    const char* stems[] = {"Ei", "ein", "Ein", "spielen", "spiel", "Haus", "sein", "der", "Kass", "d"};
    std::uint32_t random = 12345;
    const auto next = [&random](std::uint32_t below) {
        random = random * 1103515245u + 12345u;
        return (random >> 16) % below;
    };
    for (int text = 0; text < 300; ++text) {
        std::string words;
        for (int word = 0; word < 24; ++word) {
            words += forms[next(std::size(forms))];
            words += next(4) == 0 ? ". " : " ";
        }
        std::vector<std::optional<Decision>> answers;
        for (int answer = 0; answer < 24; ++answer) {
            if (next(2) == 0) {
                answers.emplace_back(Decision{stems[next(std::size(stems))], WordClassFromCode(next(6))});
            } else {
                answers.emplace_back(std::nullopt);
            }
        }
        SCOPED_TRACE(words);
        Lexicon memory;
        const RememberingRun first(words, &memory, answers);
        const RememberingRun again(words, &memory);
        EXPECT_EQ(again.Asks(), std::vector<std::string>{});
        EXPECT_EQ(RowsOf(again.analysis.m_listWords), RowsOf(first.analysis.m_listWords));
        LexiconParse reloaded = Lexicon::Parse(memory.ToFile());
        ASSERT_TRUE(reloaded.lexicon.has_value()) << reloaded.error;
        const RememberingRun loaded(words, &*reloaded.lexicon);
        EXPECT_EQ(RowsOf(loaded.analysis.m_listWords), RowsOf(first.analysis.m_listWords));
        if (HasFailure()) {
            return;
        }
    }
}

// Within one run, a form goes where its first occurrence at that place went, even where an entry made later lies
// on the rules' road; at a sentence start a form has a place of its own. Without remembering the rules decide anew.
TEST(Remembering, SettlesAFormWhereItWentFirst) {
    const struct {
        const char* name;
        const char* text;
        bool remember;
        std::vector<std::optional<Decision>> answers;
        std::vector<std::string> rows;
    } cases[] = {
        {"remembering: the answer holds",
         "so spielt spielen spielt",
         true,
         {std::nullopt, Decision{"spiel", Verb}},
         {"so|Sonstiges|1", "spiel|Verb|2", "spielen|Verb|1"}},
        {"plain run: the later entry takes the form",
         "so spielt spielen spielt",
         false,
         {std::nullopt, Decision{"spiel", Verb}},
         {"so|Sonstiges|1", "spiel|Verb|1", "spielen|Verb|2"}},
        {"a sentence start is settled on its own",
         "so spielt spielen. Spielt spielt",
         true,
         {std::nullopt, Decision{"spiel", Verb}},
         {"so|Sonstiges|1", "spiel|Verb|2", "spielen|Verb|2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lexicon memory;
        const RememberingRun run(c.text, c.remember ? &memory : nullptr, c.answers);
        EXPECT_EQ(RowsOf(run.analysis.m_listWords), c.rows);
    }
}

// Each record says how it was made: an answer as proposed, a changed one, one taken over unseen, and a form the rules
// settled on a row other than its own; a form found as written is not recorded, nor is anything the run found in
// memory.
TEST(Remembering, RecordsHowEachDecisionWasMade) {
    using enum Lexicon::Source;
    using enum Lexicon::Place;
    Decision takenOver{"Kass", Substantiv};
    takenOver.takenOver = true;
    Lexicon memory;
    memory.RememberAnswer("Tag", {"Tag", Substantiv, Confirmed}, InSentence);
    const RememberingRun run("Der Hund spielt Kasse. Spielt Tag. Hund", &memory,
                             {std::nullopt, Decision{"Hund", Substantiv}, std::nullopt, takenOver});
    const Lexicon& learned = run.analysis.m_learned;
    const struct {
        const char* form;
        Lexicon::Place place;
        std::optional<Lexicon::Source> source; // std::nullopt: no record
        const char* stem;
    } cases[] = {
        {"Der", AtStart, Confirmed, "der/die/das"},   {"Hund", InSentence, Confirmed, "Hund"},
        {"spielt", InSentence, Confirmed, "spielen"}, {"Kasse", InSentence, TakenOver, "Kass"},
        {"Spielt", AtStart, Rule, "spielen"},         {"Tag", InSentence, std::nullopt, ""},
        {"Hund", AtStart, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const Lexicon::Answer* record = learned.Recorded(c.form, c.place);
        ASSERT_EQ(record != nullptr, c.source.has_value());
        if (record != nullptr) {
            EXPECT_EQ(record->source, *c.source);
            EXPECT_EQ(record->stem, c.stem);
        }
    }
    EXPECT_EQ(learned.Entries().at("Kass").source, TakenOver);
    EXPECT_EQ(learned.Entries().at("spielen").source, Confirmed);
}

// The own lexicon wins over a shipped one, and what a run takes from a shipped lexicon stays there: none of its
// entries or decisions is copied into the own lexicon, while what the user decides is.
TEST(Remembering, OwnDecisionsWinAndShippedOnesStayShipped) {
    const Lexicon shipped = LexiconOf("Wort\tEintrag\tWortart\n\tmit\tSonstiges\n\tHund\tVerb\nist\tsein\tVerb\n"
                                      "ging\tgehen\tVerb\n");
    Lexicon own = LexiconOf("Wort\tEintrag\tWortart\tQuelle\n\tHund\tSubstantiv\tbest\xC3\xA4tigt\n"
                            "ging\tgang\tSubstantiv\tge\xC3\xA4ndert im Satz\n");
    const RememberingRun run("er ist mit Hund ging", &own, {}, {&shipped});
    EXPECT_EQ(run.Asks(), std::vector<std::string>{"er|er|0"});
    EXPECT_EQ(RowsOf(run.analysis.m_listWords),
              (std::vector<std::string>{"er|Sonstiges|1", "gang|Substantiv|1", "Hund|Substantiv|1", "mit|Sonstiges|1",
                                        "sein|Verb|1"}));
    EXPECT_EQ(own.EntryClass("mit"), std::nullopt);
    EXPECT_EQ(own.EntryClass("sein"), std::nullopt);
    EXPECT_EQ(own.Recorded("ist", Lexicon::Place::InSentence), nullptr);
    EXPECT_EQ(own.Recorded("mit", Lexicon::Place::InSentence), nullptr);
    EXPECT_EQ(own.Recorded("er", Lexicon::Place::AtStart)->source, Lexicon::Source::Confirmed);
    EXPECT_EQ(own.EntryClass("er"), Sonstiges);
}

} // namespace
