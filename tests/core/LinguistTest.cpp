// The figures and word lists a linguist reads: type/token ratios, ranks and shares, collocates and keywords, against
// counts made by hand.

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/Collocates.h"
#include "core/Corpus.h"
#include "core/Keywords.h"
#include "core/SavedTable.h"
#include "core/Scores.h"
#include "core/SettledWords.h"
#include "core/TextFigures.h"
#include "core/WordList.h"

namespace {

// A table with one row per (text, class label, frequency).
struct Row {
    const char* text;
    const char* label;
    std::uint32_t frequency;
};
VocabularyTable TableOf(const std::vector<Row>& rows) {
    VocabularyTable table;
    for (const Row& row : rows) {
        const int item = table.InsertItem(0, row.text);
        table.SetItemText(item, 1, row.label);
        table.CountItem(item, row.frequency);
    }
    return table;
}

// `count` words made of the letters of their number, all different: "ba", "ca", ... (no word repeats).
std::string DistinctWords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        for (int n = i + 1; n > 0; n /= 26) {
            text += static_cast<char>('a' + n % 26);
        }
        text += 'q'; // ends every word, so that no word is a prefix-free repeat of another
        text += ' ';
    }
    return text;
}

std::string Repeated(std::string_view words, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += words;
    }
    return text;
}

} // namespace

TEST(TextFigures, OfSmallTexts) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t entries;
        std::int64_t forms;
        std::int64_t words;
        const char* ratio;    // case-folded forms per word
        const char* perWord;  // entries per word
        const char* standard; // the standardised ratio
        const char* meanLength;
    } cases[] = {
        {"no words", "123 ...\n", 0, 0, 0, "0,000", "0,000", "0,000", "0,0"},
        {"case folds for the ratio, not for the forms", "der Der der\n", 1, 2, 3, "0,333", "0,333", "0,333", "3,0"},
        {"umlauts fold too", "\xC4PFEL \xE4pfel \xC4pfel\n", 1, 3, 3, "0,333", "0,333", "0,333", "5,0"},
        {"ratio and length rounded", "ab abc abcde\n", 2, 3, 3, "1,000", "0,667", "1,000", "3,3"},
        {"digits and hyphens split words", "A4-Blatt\n", 2, 2, 2, "1,000", "1,000", "1,000", "3,0"},
        // Exactly one part: the standardised ratio is the ratio of the whole.
        {"one part of 1000 words", Repeated("a b ", 500) + "\n", 2, 2, 1000, "0,002", "0,002", "0,002", "1,0"},
        // The first 1000 words: 2 types; the second: "A" (counted again in its own part) and 999 new words; the
        // last 500 words make no whole part and are left out of the standardised ratio: (2 + 1000) / 2000.
        {"whole parts only, each part counted anew",
         Repeated("a b ", 500) + "A " + DistinctWords(999) + Repeated("a ", 500) + "\n", 0, 1002, 2500, "0,400",
         "0,000", "0,501", "1,9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const text_figures::Figures figures = text_figures::Compute(c.text, c.entries);
        EXPECT_EQ(figures.forms, c.forms);
        EXPECT_EQ(figures.words, c.words);
        EXPECT_EQ(text_figures::TypeTokenRatioText(figures), c.ratio);
        EXPECT_EQ(text_figures::EntriesPerWordText(figures), c.perWord);
        EXPECT_EQ(text_figures::StandardisedRatioText(figures), c.standard);
        EXPECT_EQ(text_figures::MeanWordLengthText(figures), c.meanLength);
    }
}

TEST(TextFigures, NamedAsTheWindowLabelsThem) {
    const text_figures::Figures figures = text_figures::Compute("Der Hund. Der Hund sah.\n", 3);
    std::vector<std::string> lines;
    for (const text_figures::NamedFigure& figure : text_figures::Named(figures, '.')) {
        lines.push_back(figure.name + "=" + figure.value);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Eintr\xE4ge=3", "Wortformen=3", "TTR=0.600",
                                               "Eintr\xE4ge je Wort=0.600", "STTR=0.600", "\xD8 Wortl\xE4nge=3.4"}));
}

TEST(WordList, RanksAndSharesWithTies) {
    const VocabularyTable table = TableOf({{"c", "Verb", 2}, {"a", "Verb", 5}, {"b", "Verb", 2}, {"d", "Verb", 1}});
    EXPECT_EQ(word_list::Ranks(table), (std::vector<int>{2, 1, 2, 4}));
    EXPECT_EQ(word_list::Words(table), 10);
    const struct {
        std::int64_t frequency;
        std::int64_t words;
        const char* share;
    } cases[] = {{5, 10, "50,0"}, {1, 3, "33,3"}, {2, 3, "66,7"}, {1, 2000, "0,1"}, {1, 2001, "0,0"}, {0, 0, "0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        EXPECT_EQ(word_list::ShareText(c.frequency, c.words), c.share);
    }
    EXPECT_TRUE(word_list::Ranks(VocabularyTable()).empty());
}

TEST(Scores, LogLikelihoodAndLogRatio) {
    const struct {
        std::int64_t a, b, c, d;
        const char* expected;
    } cases[] = {
        {10, 20, 30, 40, "0.804"},
        {0, 5, 5, 0, "13.863"},  // 0 ln 0 = 0
        {5, 10, 5, 10, "0.000"}, // as expected: no association
        {0, 0, 0, 0, "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(scores::ScoreText(scores::LogLikelihood(c.a, c.b, c.c, c.d)), c.expected);
    }
    EXPECT_EQ(scores::ScoreText(scores::LogRatio(3, 10, 1, 20)), "2.585");
    EXPECT_EQ(scores::ScoreText(scores::LogRatio(0, 10, 9, 20)), "-3.170"); // 0.5 for the missing count
    EXPECT_EQ(scores::ScoreText(scores::LogRatio(5, 10, 10, 20)), "0.000");
    EXPECT_EQ(scores::ScoreText(-0.0001, ','), "0,000");
    EXPECT_EQ(scores::ScoreText(1234.5678, ','), "1234,568");
}

TEST(Collocates, SpanCountsAndScoresByHand) {
    // Rows 0 x (the entry), 1 a, 2 b, 3 c; the words: a b x a c c x b c.
    const VocabularyTable table = TableOf({{"x", "Verb", 2}, {"a", "Verb", 2}, {"b", "Verb", 2}, {"c", "Verb", 3}});
    std::vector<settled_words::Word> words;
    for (const int row : {1, 2, 0, 1, 3, 3, 0, 2, 3}) {
        words.push_back({words.size() * 2, 1, row});
    }
    // Span 1: the words 1, 3, 5 and 7 (b a c b) against the 5 others. b: [[2, 2], [0, 5]]; c: [[1, 3], [2, 3]];
    // a: [[1, 3], [1, 4]].
    std::vector<std::string> found;
    for (const collocates::Collocate& c : collocates::Of(words, 0, 1, table)) {
        found.push_back(std::string(table.EntryText(c.row)) + " " + std::to_string(c.inSpan) + " " +
                        std::to_string(c.total) + " " + scores::ScoreText(c.logLikelihood));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"b 2 2 3.990", "c 1 3 0.228", "a 1 2 0.032"}));
    // The lines of x with a c beside them: only the second x.
    const std::vector<occurrences::Occurrence> shared = collocates::SharedLines(words, 0, 3, 1);
    ASSERT_EQ(shared.size(), 1U);
    EXPECT_EQ(shared[0].offset, 12U);
    EXPECT_TRUE(collocates::Of(words, 5, 1, table).empty()); // a row without words
}

TEST(Collocates, OverlappingSpansCountEachWordOnceAndLeaveTheEntryOut) {
    const VocabularyTable table = TableOf({{"x", "Verb", 3}, {"a", "Verb", 2}});
    std::vector<settled_words::Word> words;
    for (const int row : {0, 1, 0, 1, 0}) {
        words.push_back({words.size(), 1, row});
    }
    const std::vector<collocates::Collocate> found = collocates::Of(words, 0, 5, table);
    ASSERT_EQ(found.size(), 1U); // x itself is no collocate
    EXPECT_EQ(found[0].row, 1);
    EXPECT_EQ(found[0].inSpan, 2); // not 3 x 2
    EXPECT_EQ(found[0].total, 2);
}

TEST(Collocates, OfARealRun) {
    // Every proposal kept: "Hund" stands beside "bellt" (filed under "bellen") and an article twice each.
    const std::string text = "Der Hund bellt. Die Katze schl\xE4"
                             "ft. Der Hund bellt laut.\n";
    const AnalysisRun run(text);
    const std::vector<settled_words::Word> words = settled_words::All(run.analysis.m_strAnalyse, {});
    ASSERT_EQ(words.size(), 10U);
    const VocabularyTable& table = run.analysis.m_listWords;
    const int hund = table.FindItem("Hund");
    const std::vector<std::int64_t> forms =
        settled_words::FormsPerRow(run.analysis.m_strAnalyse, words, table.GetItemCount());
    EXPECT_EQ(forms[static_cast<std::size_t>(table.FindItem("der/die/das"))], 2); // "Der" and "Die"
    EXPECT_EQ(forms[static_cast<std::size_t>(hund)], 1);
    std::vector<std::string> found;
    for (const collocates::Collocate& c : collocates::Of(words, hund, 1, table)) {
        found.push_back(std::string(table.EntryText(c.row)) + " " + std::to_string(c.inSpan));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"bellen 2", "der/die/das 2"}));
}

TEST(Keywords, TwoSmallTablesByHand) {
    const VocabularyTable here =
        TableOf({{"Hund", "Substantiv", 3}, {"der/die/das", "Artikel", 5}, {"laufen", "Verb", 2}});
    const VocabularyTable there =
        TableOf({{"Hund", "Substantiv", 1}, {"der/die/das", "Artikel", 10}, {"Katze", "Substantiv", 9}});
    std::vector<std::string> found;
    for (const keywords::Keyword& k : keywords::Compare(here, there)) {
        found.push_back(k.entry + " " + std::to_string(k.here) + " " + std::to_string(k.there) + " " +
                        scores::ScoreText(k.logLikelihood) + " " + scores::ScoreText(k.logRatio));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Katze 0 9 9.126 -3.170", "laufen 2 0 4.688 3.000",
                                               "Hund 3 1 3.403 2.585", "der/die/das 5 10 0.000 0.000"}));
}

TEST(Keywords, TheReferenceTakesThisRunsDecisions) {
    // "ging" was answered "gehen"; the reference's "ging" is settled so without asking, "Haus" takes its proposal.
    ScriptedHost host({Decision{"gehen", WordClass::Verb}});
    Analysis analysis(host);
    analysis.m_strAnalyse = "ging\n";
    ASSERT_TRUE(analysis.RunAnalysis());
    const Lexicon decisions = keywords::Decisions(analysis.m_strAnalyse, {Decision{"gehen", WordClass::Verb}}, nullptr);
    const VocabularyTable reference = keywords::AnalyseReference("Haus ging ging", decisions);
    ASSERT_EQ(reference.GetItemCount(), 2);
    EXPECT_EQ(reference.GetItemData(reference.FindItem("gehen")), 2U);
    EXPECT_EQ(reference.LabelText(reference.FindItem("gehen")), "Verb");
    EXPECT_EQ(reference.GetItemData(reference.FindItem("Haus")), 1U);
}

TEST(Corpus, EachFileStartsASentenceAndCountsOnItsOwn) {
    const corpus::Joined joined = corpus::Join({"Der Hund bellt", "Spielt der Hund"});
    ASSERT_EQ(joined.parts.size(), 2U);
    EXPECT_EQ(joined.text.substr(joined.parts[1].begin, joined.parts[1].end - joined.parts[1].begin),
              "Spielt der Hund");
    EXPECT_EQ(corpus::PartOf(joined.parts, 0), 0U);
    EXPECT_EQ(corpus::PartOf(joined.parts, joined.parts[0].end), 0U); // the separator belongs to the file before
    EXPECT_EQ(corpus::PartOf(joined.parts, joined.parts[1].begin), 1U);
    // "Spielt" after "bellt" with nothing between would be a capitalised word inside a sentence; as the first word of
    // the second file it stands at a sentence start.
    const AnalysisRun run(joined.text);
    std::vector<std::string> roads;
    for (const ScriptedHost::Ask& ask : run.host.asks) {
        if (ask.word == "Spielt") {
            roads.push_back(ask.road == ProposalReason::Road::SentenceStart ? "sentence start" : "inside");
        }
    }
    EXPECT_EQ(roads, std::vector<std::string>{"sentence start"});
    const AnalysisRun inside("Der Hund bellt Spielt der Hund");
    for (const ScriptedHost::Ask& ask : inside.host.asks) {
        if (ask.word == "Spielt") {
            EXPECT_NE(ask.road, ProposalReason::Road::SentenceStart);
        }
    }
    const VocabularyTable& table = run.analysis.m_listWords;
    const std::vector<std::vector<std::int64_t>> counts =
        corpus::CountsPerPart(settled_words::All(run.analysis.m_strAnalyse, {}), joined.parts, table.GetItemCount());
    const auto count = [&](std::size_t part, std::string_view entry) {
        return counts[part][static_cast<std::size_t>(table.FindItem(entry))];
    };
    EXPECT_EQ(count(0, "Hund"), 1);
    EXPECT_EQ(count(1, "Hund"), 1);
    for (const std::vector<std::int64_t>& part : counts) {
        EXPECT_EQ(std::accumulate(part.begin(), part.end(), std::int64_t{0}), 3); // every word of the file once
    }
    EXPECT_EQ(count(0, "bellen"), 1);
    EXPECT_EQ(count(1, "bellen"), 0);
    EXPECT_EQ(corpus::Join({"nur eine Datei"}).text, "nur eine Datei"); // one file is the text itself
}

TEST(SavedTable, ReadsTheWordListAsSaved) {
    // CSV with a byte-order mark, quoting and CRLF, the linguist's columns after the three.
    const std::optional<VocabularyTable> csv =
        saved_table::Parse("\xEF\xBB\xBFWort,Wortart,H\xC3\xA4ufigkeit,Rang,Anteil,Formen\r\n"
                           "\"Ap\"\"fel, rot\",Substantiv,3,1,\"75,0\",1\r\n"
                           "St\xC3\xA4"
                           "dte,Abk\xC3\xBCrzung,1,2,\"25,0\",1\r\n");
    ASSERT_TRUE(csv);
    ASSERT_EQ(csv->GetItemCount(), 2);
    EXPECT_EQ(csv->EntryText(0), "Ap\"fel, rot");
    EXPECT_EQ(csv->GetItemData(0), 3U);
    EXPECT_EQ(csv->EntryText(1), "St\xE4"
                                 "dte");
    EXPECT_EQ(csv->LabelText(1), "Abk\xFCrzung");
    const std::optional<VocabularyTable> tsv =
        saved_table::Parse("Wort\tWortart\tH\xC3\xA4ufigkeit\nHund\tSubstantiv\t2\n\n");
    ASSERT_TRUE(tsv);
    EXPECT_EQ(tsv->GetItemData(tsv->FindItem("Hund")), 2U);
    const struct {
        const char* name;
        std::string_view bytes;
    } refused[] = {
        {"a text", "Der Hund bellt.\n"},
        {"another heading", "Wort\tKlasse\tH\xC3\xA4ufigkeit\n"},
        {"an unknown class", "Wort\tWortart\tH\xC3\xA4ufigkeit\nHund\tTier\t2\n"},
        {"no number", "Wort\tWortart\tH\xC3\xA4ufigkeit\nHund\tSubstantiv\tzwei\n"},
        {"too few cells", "Wort\tWortart\tH\xC3\xA4ufigkeit\nHund\tSubstantiv\n"},
        {"a character Windows-1252 lacks", "Wort\tWortart\tH\xC3\xA4ufigkeit\n\xC5\x81\xC3\xB3"
                                           "d\tSubstantiv\t1\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(saved_table::Parse(c.bytes));
    }
}
