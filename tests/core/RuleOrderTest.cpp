#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"
#include "core/EngineOptions.h"
#include "core/Letters.h"
#include "core/SettleRules.h"
#include "core/TextHash.h"
#include "core/WordClass.h"

// The engines' caches (the plain engine's memo, the words the parallel engine counts while it cuts) keep
// what the rules' trail allows. Run with other orders of the rules, every engine must still do what the
// rules do word by word, without any cache.
namespace {

// A host whose answer depends on the word alone, so that every engine hears the same and files the same:
// the proposal, the word as written, the word in lower case, or a stem shared by many words. It notes
// every request and message.
class WordDrivenHost final : public AnalysisHost {
public:
    Decision RequestDecision(const DecisionRequest& request) override {
        const ProposalReason& reason = request.reason;
        lines.push_back("ask " + std::string(request.word) + "|" + std::string(request.stem) + "|" +
                        std::to_string(WordClassCode(request.wordClass)) + "|at " + std::to_string(request.offset) +
                        "|word " + std::to_string(request.wordNumber) + "|question " +
                        std::to_string(request.questionNumber) + "|road " +
                        std::to_string(static_cast<int>(reason.road)) + "|" + std::string(reason.suffix) + "|" +
                        std::string(reason.ruleWord));
        std::string lower;
        switch (text_hash::Hash(request.word) % 4) {
        case 0:
            return Decision{std::string(request.stem), request.wordClass};
        case 1:
            return Decision{std::string(request.word), WordClass::Substantiv};
        case 2:
            return Decision{std::string(letters::LowerCased(request.word, lower)), WordClass::Verb};
        default:
            return Decision{"Stamm" + std::to_string(request.word.size() % 3), WordClass::Adjektiv};
        }
    }
    void ShowMessage(std::string_view text) override { lines.push_back("message " + std::string(text)); }
    void RefreshFields() override {}

    std::vector<std::string> lines;
};

// What a run shows and leaves: the requests and messages, the rows in creation order, the figures.
std::vector<std::string> RunWith(const std::string& text, const EngineOptions& engine) {
    WordDrivenHost host;
    Analysis analysis(host);
    analysis.SetEngine(engine);
    analysis.m_strAnalyse = text;
    const bool ended = analysis.RunAnalysis();
    std::vector<std::string> lines = std::move(host.lines);
    const VocabularyTable& table = analysis.m_listWords;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        lines.push_back("row " + table.GetItemText(row, 0) + "|" + table.GetItemText(row, 1) + "|" +
                        table.GetItemText(row, 2) + "|" + std::to_string(table.GetItemData(row)));
    }
    lines.push_back("figures " + std::to_string(analysis.m_nTextLength) + " " + std::to_string(analysis.m_nVocabulary) +
                    " " + analysis.m_strRelation + (ended ? "" : " stopped"));
    lines.push_back(analysis.HistogramReport());
    return lines;
}

// The first line where `run` differs from `expected`, or "" when they agree (a whole transcript would bury it).
std::string FirstDifference(const std::vector<std::string>& run, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < run.size() || i < expected.size(); ++i) {
        const std::string got = i < run.size() ? run[i] : "(nothing)";
        const std::string wanted = i < expected.size() ? expected[i] : "(nothing)";
        if (got != wanted) {
            return "line " + std::to_string(i) + ": " + got + "\n  instead of " + wanted;
        }
    }
    return "";
}

// Words of a few families at sentence starts and inside sentences, in a fixed random order: capitalised in
// the first half, so that the caches learn where those forms are found, then half of them in lower case, whose
// answers make rows for the lower-cased forms the rules looked up in vain before.
std::string FamiliesText(std::size_t words) {
    const std::vector<std::string> stems = {"hund", "katze", "spiel", "lauf", "sch\xF6n", "gro\xDF", "haus",
                                            "der",  "die",   "und",   "kind", "geh",      "lieb",    "\xE4pfel"};
    const std::vector<std::string> endings = {"", "e", "en", "er", "es", "t", "st", "te", "ten", "lich", "ung"};
    std::minstd_rand random(23);
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        std::string word = stems[random() % stems.size()] + endings[random() % endings.size()];
        if (i < words / 2 || random() % 2 == 0) {
            word[0] = static_cast<char>(word[0] == '\xE4' ? '\xC4' : word[0] - 'a' + 'A');
        }
        text += word;
        const unsigned mark = random() % 9;
        text += mark == 0 ? ". " : mark == 1 ? "! " : mark == 2 ? ".\n" : " ";
    }
    return text;
}

settle::Rules Reordered(settle::Steps atStart, settle::Steps inSentence) {
    settle::Rules rules = settle::kRules;
    rules.atStart = atStart;
    rules.inSentence = inSentence;
    return rules;
}

TEST(RuleOrder, EveryEngineFollowsTheRulesInAnyOrder) {
    using settle::Step;
    settle::Rules reversedClasses = settle::kRules;
    reversedClasses.startClasses = {WordClass::Artikel, WordClass::Adjektiv, WordClass::Verb};
    reversedClasses.guessClasses = {WordClass::Artikel, WordClass::Adjektiv, WordClass::Verb, WordClass::Substantiv};
    const struct {
        const char* name;
        settle::Rules rules;
    } orders[] = {
        {"the program's order", settle::kRules},
        // A cache that takes a stem found inside a sentence for final would miss the lower-cased form's row.
        {"the lower-cased word inside a sentence too",
         Reordered(settle::kRules.atStart, settle::Steps{{Step::LowerCased, Step::ClassGuess}, 2})},
        // A cache that takes the lower-cased form for the second key looked up would miss a stem's row.
        {"the stems before the lower-cased word at a sentence start",
         Reordered(settle::Steps{{Step::StemsOfLower, Step::LowerCased, Step::ClassGuess}, 3},
                   settle::kRules.inSentence)},
        {"the stems of the lower-cased word inside a sentence, then the guess",
         Reordered(settle::kRules.atStart, settle::Steps{{Step::StemsOfLower, Step::ClassGuess}, 2})},
        {"the classes in reverse order", reversedClasses},
    };
    const EngineOptions plain{EngineOptions::Engine::Plain};
    const EngineOptions parallel[] = {
        {EngineOptions::Engine::Parallel, 1, 64, 16},
        {EngineOptions::Engine::Parallel, 2, 256, 32},
        {EngineOptions::Engine::Parallel, 4, 1024, 100},
        {EngineOptions::Engine::Parallel, 3, 4096, 512},
    };
    const std::string text = FamiliesText(3000);
    std::vector<std::string> programs;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        EngineOptions reference = plain;
        reference.rules = &order.rules;
        reference.memo = false;
        const std::vector<std::string> expected = RunWith(text, reference);
        if (programs.empty()) {
            programs = expected;
        } else {
            EXPECT_NE(expected, programs) << "the order changes nothing on this text";
        }
        EngineOptions withMemo = plain;
        withMemo.rules = &order.rules;
        EXPECT_EQ(FirstDifference(RunWith(text, withMemo), expected), "") << "the plain engine with its memo";
        for (EngineOptions engine : parallel) {
            engine.rules = &order.rules;
            EXPECT_EQ(FirstDifference(RunWith(text, engine), expected), "")
                << "the parallel engine on " << engine.threads << " threads, chunks of " << engine.chunkSize;
        }
    }
}

} // namespace
