#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "core/Analysis.h"
#include "core/StemProposal.h"
#include "core/WordClass.h"

namespace {

using enum WordClass;

TEST(StemProposal, FollowsTheSuffixRulesOfEachClass) {
    // clang-format off
    const struct {
        const char* word;
        WordClass wordClass;
        const char* expected;
    } cases[] = {
        {"Hunde", Substantiv, "Hund"},
        {"Katzen", Substantiv, "Katze"}, // "en" gives Katz, then the later rule "n" wins
        {"Nonnen", Substantiv, "Nonn"},  // "n" occurs before the final one, so only "en" applies
        {"Hauses", Substantiv, "Haus"},
        {"Haus", Substantiv, "Haus"},
        {"Gebete", Substantiv, "Gebete"}, // its first "e" is not the final one
        {"A", Substantiv, "A"},
        {"hund", Substantiv, ""},
        {"HUNDE", Substantiv, "HUNDE"}, // suffixes are matched case-sensitively
        {"\xC4pfel", Substantiv, "\xC4pfel"},
        {"\xD6" "fen", Substantiv, "\xD6" "fe"},
        {"\xDC" "bel", Substantiv, "\xDC" "bel"},
        {"\xDF" "e", Substantiv, ""}, // sharp s has no capital
        {"machte", Verb, "machen"},
        {"machten", Verb, "machen"},
        {"machtest", Verb, "machen"},
        {"machtet", Verb, "machen"},
        {"laufe", Verb, "laufen"},
        {"gehen", Verb, "gehen"},
        {"spielt", Verb, "spielen"},
        {"spielst", Verb, "spielsen"}, // "st" gives spiel, then "t" gives spiels
        {"trittst", Verb, "tritten"},
        {"en", Verb, ""}, // nothing is appended to an empty proposal
        {"Gehen", Verb, ""},
        {"\xFC" "bte", Verb, "\xFC" "ben"},
        {"\xDC" "bte", Verb, ""},
        {"tetet", Verb, ""}, // an occurrence overlapping the final one still comes first
        {"gro\xDF" "es", Adjektiv, "gro\xDF"},
        {"der", Adjektiv, "d"},
        {"schnelle", Adjektiv, ""},
        {"Sch\xF6n", Adjektiv, ""},
        {"dem", Artikel, "der/die/das"},
        {"der", Artikel, "der/die/das"},
        {"die", Artikel, "der/die/das"},
        {"das", Artikel, "der/die/das"},
        {"des", Artikel, "der/die/das"},
        {"den", Artikel, "der/die/das"},
        {"Dem", Artikel, ""},
        {"derer", Artikel, ""},
        {"dies", Artikel, ""},
        {"Hund", Sonstiges, ""},
        {"hund", Sonstiges, ""},
        {"Hund", Abkuerzung, ""},
        {"z", Abkuerzung, ""},
        {"Hund", WordClassFromCode(-1), ""},
        {"hunde", WordClassFromCode(6), ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " as class " + std::to_string(WordClassCode(c.wordClass)));
        EXPECT_EQ(stem::ProposeStem(c.word, c.wordClass), c.expected);
        EXPECT_EQ(Analysis::ProposeStem(c.word, c.wordClass), c.expected);
        EXPECT_EQ(stem::Propose(c.word, c.wordClass).str(), c.expected);
    }
}

TEST(StemProposal, NamesTheSuffixOfTheRuleThatWon) {
    const struct {
        const char* word;
        WordClass wordClass;
        const char* suffix;
    } cases[] = {
        {"Katzen", Substantiv, "n"}, // the later rule "n" wins over "en"
        {"Nonnen", Substantiv, "en"},
        {"Haus", Substantiv, ""}, // a noun kept as written
        {"machtest", Verb, "test"},
        {"spielst", Verb, "t"},
        {"gehen", Verb, "en"},
        {"gro\xDF"
         "es",
         Adjektiv, "es"},
        {"der", Adjektiv, "er"},
        {"dem", Artikel, ""}, // a whole-word entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " as class " + std::to_string(WordClassCode(c.wordClass)));
        EXPECT_EQ(stem::Propose(c.word, c.wordClass).suffix, c.suffix);
    }
}

TEST(StemProposal, SuffixAppliesOnlyWhereItsFirstOccurrenceIsTheFinalOne) {
    const struct {
        const char* word;
        const char* suffix;
        bool expected;
    } cases[] = {
        {"Hunde", "e", true},   {"Gebete", "e", false}, {"tetet", "tet", false}, {"tet", "tet", true},
        {"te", "tet", false},   {"spielst", "t", true}, {"spielst", "st", true}, {"Katzen", "n", true},
        {"Katzen", "en", true}, {"Nonnen", "n", false}, {"e", "e", true},        {"Hund", "e", false},
        {"HUNDE", "e", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " / " + c.suffix);
        EXPECT_EQ(stem::SuffixApplies(c.word, c.suffix), c.expected);
    }
}

} // namespace
