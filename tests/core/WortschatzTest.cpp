/*
 * Checks how lexicon files are read and how an analysis uses them to settle words without asking.
 * File text in UTF-8, with a form, a lemma and a class to a line, goes through Parse into a
 * lexicon that is searched in Windows-1252, like the analysed text. AnalysisRun takes pointers to
 * the lexicons and runs the whole analysis in its constructor, so they must be declared before it;
 * the tests then read the requests, rows and counters it left. The scripted host accepts a
 * proposal when no answer is listed, so the list of requests often proves more than the rows.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "core/FullFormLexicon.h"
#include "core/Letters.h"
#include "core/Lexicon.h"

namespace {

using enum WordClass;

// Both parsers take this header line, so the memory files in the tests below begin with it as well
// as those of the Wortschatz.
constexpr std::string_view kHeader = "Wort\tEintrag\tWortart\n";

// Uses EXPECT and a fallback because ASSERT needs a function that returns void. A file that fails
// to parse is reported with its error, and the test goes on with an empty lexicon instead of
// reading an empty optional.
FullFormLexicon WortschatzOf(std::string_view file) {
    FullFormParse parsed = FullFormLexicon::Parse(file);
    EXPECT_TRUE(parsed.lexicon.has_value()) << parsed.error;
    return parsed.lexicon ? std::move(*parsed.lexicon) : FullFormLexicon{};
}

// The readings of `form` as "lemma|class code" (the form in Windows-1252).
std::vector<std::string> ReadingsOf(const FullFormLexicon& lexicon, std::string_view form) {
    // The readings come in the order of the file's lines. That order matters, because the analysis
    // proposes the first one when it has to ask.
    std::vector<std::string> out;
    for (const FullFormLexicon::Reading& reading : lexicon.ReadingsOf(form)) {
        out.push_back(std::string(lexicon.Lemma(reading)) + "|" + std::to_string(WordClassCode(reading.wordClass)));
    }
    return out;
}

TEST(FullFormLexicon, ReadsFormsWithTheirReadings) {
    // Comments before the header, both kinds of line end and an empty line between entries are all
    // accepted in one file.
    const FullFormLexicon lexicon = WortschatzOf("# a comment\r\n# another\n" + std::string(kHeader) +
                                                 "Hunden\tHund\tSubstantiv\r\n"
                                                 "wei\xC3\x9F\twei\xC3\x9F\tAdjektiv\n"
                                                 "wei\xC3\x9F\twissen\tVerb\n"
                                                 "\n"
                                                 "wusste\twissen\tVerb\n");
    // Four entry lines give three forms, because two lines with the same form are two readings of
    // it.
    EXPECT_EQ(lexicon.FormCount(), 3U);
    EXPECT_EQ(ReadingsOf(lexicon, "Hunden"), std::vector<std::string>{"Hund|1"});
    // The bytes C3 9F of the file have become the single byte DF. The codes are 4 for Adjektiv and
    // 2 for Verb, in the order of the lines.
    EXPECT_EQ(ReadingsOf(lexicon, "wei\xDF"), (std::vector<std::string>{"wei\xDF|4", "wissen|2"}));
    EXPECT_EQ(ReadingsOf(lexicon, "wusste"), std::vector<std::string>{"wissen|2"});
    EXPECT_TRUE(ReadingsOf(lexicon, "hunden").empty()); // case counts
    EXPECT_TRUE(ReadingsOf(lexicon, "Hund").empty());   // a lemma is no form of its own
    EXPECT_TRUE(ReadingsOf(lexicon, "").empty());
    EXPECT_TRUE(ReadingsOf(FullFormLexicon{}, "Hunden").empty());
}

TEST(FullFormLexicon, RefusesFilesThatDoNotFit) {
    const struct {
        const char* name;
        std::string file;
        std::size_t line;
        const char* says;
    } cases[] = {
        {"no header", "Hunden\tHund\tSubstantiv\n", 1, "Kopfzeile"},
        {"only comments", "# nothing\n", 0, "Kopfzeile"},
        {"two fields", std::string(kHeader) + "Hunden\tHund\n", 2, "drei Felder"},
        {"four fields", std::string(kHeader) + "Hunden\tHund\tSubstantiv\tx\n", 2, "drei Felder"},
        {"unknown class", std::string(kHeader) + "Hunden\tHund\tNomen\n", 2, "Nomen"},
        {"a form of more than letters", std::string(kHeader) + "3D-Film\t3D-Film\tSubstantiv\n", 2, "Buchstaben"},
        {"an empty lemma", std::string(kHeader) + "Hunden\t\tSubstantiv\n", 2, "leer"},
        {"a form again after others", std::string(kHeader) + "a\ta\tSonstiges\nb\tb\tSonstiges\na\tx\tVerb\n", 4,
         "schon"},
        {"not UTF-8", std::string(kHeader) + "H\xFCnden\tHund\tSubstantiv\n", 2, "UTF-8"},
        {"a character Windows-1252 lacks", std::string(kHeader) + "Hund\tHund\xE2\x82\xAC\xE2\x86\x92\tSubstantiv\n", 2,
         "Windows-1252"},
        {"too large", std::string(FullFormLexicon::kMaxFileBytes + 1, '#'), 0, "16 MiB"},
    };
    // The oversized file is one long comment without a header, yet the message expected for it is
    // the one about the size, so the size has to be checked first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FullFormParse parsed = FullFormLexicon::Parse(c.file);
        EXPECT_FALSE(parsed.lexicon.has_value());
        EXPECT_EQ(parsed.errorLine, c.line);
        // A fragment of the message is enough, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
    }
}

// The Wortschatz of the layer tests.
constexpr std::string_view kWortschatz = "Wort\tEintrag\tWortart\n"
                                         "Essen\tEssen\tSubstantiv\n"
                                         "Hunde\tHund\tSubstantiv\n"
                                         "bellten\tbellen\tVerb\n"
                                         "essen\tessen\tVerb\n"
                                         "sicher\tsicher\tAdjektiv\n"
                                         "wei\xC3\x9F\twei\xC3\x9F\tAdjektiv\n"
                                         "wei\xC3\x9F\twissen\tVerb\n";

// Each case runs one text with the Wortschatz above and, where given, a memory, and checks the requests
// ("word|stem|class|detail"), the rows and how many words the Wortschatz settled.
TEST(WortschatzLayer, SettlesKnownFormsAndAsksAboutSeveralReadings) {
    const FullFormLexicon wortschatz = WortschatzOf(kWortschatz);
    // Most texts begin with "x", which no layer knows: it is asked and takes the start of the
    // sentence, so the next word on its line stands inside the sentence. In the first case "Hunde"
    // and "bellten" are then settled on "Hund" and "bellen", which makes one request, three rows
    // and 2 words from the Wortschatz.
    const struct {
        const char* name;
        std::string memory; // lexicon file text; empty: no memory
        const char* text;
        std::vector<std::string> asks;
        std::vector<std::string> rows;
        // Counts words and not rows: "x bellten bellten" gives 2 for the one row "bellen".
        int fromWortschatz;
    } cases[] = {
        {"a form of one reading is settled on its lemma and class",
         "",
         "x Hunde bellten",
         {"x|x|0|"},
         {"bellen|Verb|1", "Hund|Substantiv|1", "x|Sonstiges|1"},
         2},
        {"the Wortschatz comes before the rules' stems",
         "",
         "x sich sicher",
         {"x|x|0|", "sich|sich|0|"},
         {"sich|Sonstiges|1", "sicher|Adjektiv|1", "x|Sonstiges|1"},
         1},
        {"a form of several readings is asked with the first as the proposal",
         "",
         "x wei\xDF",
         {"x|x|0|", "wei\xDF|wei\xDF|4|\xBBwei\xDF\xAB Adjektiv oder \xBBwissen\xAB Verb"},
         {"wei\xDF|Adjektiv|1", "x|Sonstiges|1"},
         0},
        {"at a sentence start the lower-case readings join those as written",
         "",
         "Essen x",
         {"Essen|Essen|1|\xBB"
          "Essen\xAB Substantiv oder \xBB"
          "essen\xAB Verb",
          "x|x|0|"},
         {"Essen|Substantiv|1", "x|Sonstiges|1"},
         0},
        {"a capitalised word at a line start is found in lower case",
         "",
         "x\nBellten",
         {"x|x|0|"},
         {"bellen|Verb|1", "x|Sonstiges|1"},
         1},
        {"a capitalised word inside a line is not looked up in lower case",
         "",
         "x Bellten",
         {"x|x|0|", "Bellten|Bellte|1|"},
         {"Bellte|Substantiv|1", "x|Sonstiges|1"},
         0},
        {"nor after a list mark at a line start",
         "",
         "x\n  * Bellten",
         {"x|x|0|"},
         {"bellen|Verb|1", "x|Sonstiges|1"},
         1},
        {"an answer remembered for the form comes before the Wortschatz",
         std::string(kHeader) + "wei\xC3\x9F\twissen\tVerb\n",
         "x wei\xDF",
         {"x|x|0|"},
         {"wissen|Verb|1", "x|Sonstiges|1"},
         0},
        {"an entry of memory as written comes before the Wortschatz",
         std::string(kHeader) + "\tHunde\tSonstiges\n",
         "Hunde",
         {},
         {"Hunde|Sonstiges|1"},
         0},
        {"a row of the table comes first", "", "x bellten bellten", {"x|x|0|"}, {"bellen|Verb|2", "x|Sonstiges|1"}, 2},
        // The plain engine's memo kept counting the last "Xyzen" under "Xyze", where the rules found it before.
        {"a capitalised word inside a line goes to its lower-cased form once that has a row",
         "",
         "x Xyzen und Xyzen und xyzen und Xyzen",
         {"x|x|0|", "Xyzen|Xyze|1|", "und|und|0|", "xyzen|xyzen|2|"},
         {"und|Sonstiges|3", "x|Sonstiges|1", "Xyze|Substantiv|2", "xyzen|Verb|2"},
         0},
    };
    // In the last case the first "Xyzen" is asked and filed under "Xyze", and the second counts
    // there. Then "xyzen" is asked and gets a row of its own, so the final "Xyzen" counts under
    // "xyzen", and both rows end at 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block that parses, as the layers keep a pointer to it for the whole
        // run. It stays empty when the case has no memory text.
        std::optional<Lexicon> memory;
        if (!c.memory.empty()) {
            LexiconParse parsed = Lexicon::Parse(c.memory);
            ASSERT_TRUE(parsed.lexicon.has_value()) << parsed.error;
            memory = std::move(parsed.lexicon);
        }
        const LexiconLayers layers{memory ? &*memory : nullptr, {}};
        // The layers exist in either case but are handed over only with a memory; otherwise the
        // analysis gets a null pointer and runs without one.
        const AnalysisRun run(c.text, {}, VocabularyTable::Search::Hashed, memory ? &layers : nullptr, &wortschatz);
        std::vector<std::string> asks;
        // Built here rather than with run.Asks(), which leaves out the detail that names the
        // readings.
        for (const ScriptedHost::Ask& ask : run.host.asks) {
            asks.push_back(ask.word + "|" + ask.stem + "|" + std::to_string(WordClassCode(ask.wordClass)) + "|" +
                           ask.detail);
        }
        EXPECT_EQ(asks, c.asks);
        EXPECT_EQ(RowsOf(run.analysis.m_listWords), c.rows);
        EXPECT_EQ(run.analysis.m_nWortschatz, c.fromWortschatz);
        // The vocabulary figure equals the number of requests, not of rows: a word settled by a
        // layer can add a row but does not raise the figure. "x Hunde bellten" ends with three
        // rows and a vocabulary of 1.
        EXPECT_EQ(run.analysis.m_nVocabulary, static_cast<std::int32_t>(c.asks.size()));
    }
}

// Each case runs one text with the own lexicon `own`, the shipped lexicon `shipped` and the Wortschatz above, and
// checks how many words each layer settled without a question: "own shipped wortschatz", the first two adding up to
// the words settled from memory.
TEST(WortschatzLayer, CountsTheWordsEachLayerSettled) {
    const FullFormLexicon wortschatz = WortschatzOf(kWortschatz);
    const struct {
        const char* name;
        // In both files a line with a form, such as "ging" with "gang", is a decision for that
        // form; a line whose first field is empty is an entry under its lemma.
        std::string own;
        std::string shipped;
        const char* text;
        // Used up by requests, not by words: in the last case "so" takes the first answer and
        // "der" the second, while "mit" and the second "der" are not asked and take none.
        std::vector<std::optional<Decision>> answers;
        std::vector<std::string> rows;
        // A word that finds its row in the table counts for no layer: "x ist sicher sicher" gives
        // 2 shipped words, not 3.
        const char* counts;
    } cases[] = {
        {"a word from each layer",
         std::string(kHeader) + "\tKatze\tSubstantiv\n",
         std::string(kHeader) + "\tmit\tSonstiges\n",
         "x Katze mit Hunde",
         {},
         {"Hund|Substantiv|1", "Katze|Substantiv|1", "mit|Sonstiges|1", "x|Sonstiges|1"},
         "1 1 1"},
        {"the own decision for a form wins over the shipped one",
         std::string(kHeader) + "ging\tgang\tSubstantiv\n",
         std::string(kHeader) + "ging\tgehen\tVerb\n",
         "x ging",
         {},
         {"gang|Substantiv|1", "x|Sonstiges|1"},
         "1 0 0"},
        {"an own entry wins over the same shipped entry",
         std::string(kHeader) + "\tHunde\tSonstiges\n",
         std::string(kHeader) + "\tHunde\tSubstantiv\n",
         "x Hunde",
         {},
         {"Hunde|Sonstiges|1", "x|Sonstiges|1"},
         "1 0 0"},
        {"a shipped decision and a shipped entry over the Wortschatz; a later word of the entry is the table's",
         std::string(kHeader),
         std::string(kHeader) + "ist\tsein\tVerb\n\tsicher\tSonstiges\n",
         "x ist sicher sicher",
         {},
         {"sein|Verb|1", "sicher|Sonstiges|2", "x|Sonstiges|1"},
         "0 2 0"},
        {"an answer of this run, used again, is an own decision",
         std::string(kHeader),
         std::string(kHeader) + "\tmit\tSonstiges\n",
         "so der mit der",
         {std::nullopt, Decision{"der", Artikel}},
         {"der/die/das|Artikel|2", "mit|Sonstiges|1", "so|Sonstiges|1"},
         "1 1 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LexiconParse own = Lexicon::Parse(c.own);
        LexiconParse shipped = Lexicon::Parse(c.shipped);
        // Both must have parsed, since the layers take the addresses of the lexicons inside these
        // results. A bare header is enough for a valid lexicon without entries.
        ASSERT_TRUE(own.lexicon && shipped.lexicon) << own.error << shipped.error;
        // The own lexicon is given apart from the list of shipped ones, and what it holds is taken
        // before theirs.
        const LexiconLayers layers{&*own.lexicon, {&*shipped.lexicon}};
        const AnalysisRun run(c.text, c.answers, VocabularyTable::Search::Hashed, &layers, &wortschatz);
        EXPECT_EQ(RowsOf(run.analysis.m_listWords), c.rows);
        const Analysis& a = run.analysis;
        // m_nRemembered includes the shipped words, so the own ones are the difference: 2
        // remembered with 1 shipped among them print as "1 1".
        EXPECT_EQ(std::to_string(a.m_nRemembered - a.m_nShipped) + " " + std::to_string(a.m_nShipped) + " " +
                      std::to_string(a.m_nWortschatz),
                  c.counts);
    }
}

// A form asked about once is counted on its answer afterwards, without memory too: a compound (at a sentence start,
// where it is asked) and a form of several readings, whatever the answer.
TEST(WortschatzLayer, AFormAskedOnceIsNotAskedAgain) {
    // The extra line can go at the end because forms need no sorting. It makes "verwaltungen" a
    // known end for the compound in the text.
    const FullFormLexicon wortschatz =
        WortschatzOf(std::string(kWortschatz) + "Verwaltungen\tVerwaltung\tSubstantiv\n");
    // Four words but two requests: the one listed answer goes to the first word, and the compound
    // gets its own proposal back. The last two words are counted on those answers, even where the
    // answer "wissen" is not the reading that was proposed.
    const AnalysisRun run("wei\xDF. Paketverwaltungen wei\xDF Paketverwaltungen", {Decision{"wissen", Verb}},
                          VocabularyTable::Search::Hashed, nullptr, &wortschatz);
    // Must hold before the next lines index both requests; their roads then show what made each
    // proposal.
    ASSERT_EQ(run.host.asks.size(), 2U);
    EXPECT_EQ(run.host.asks[0].road, ProposalReason::Road::Wortschatz);
    EXPECT_EQ(run.host.asks[1].road, ProposalReason::Road::Compound);
    EXPECT_EQ(RowsOf(run.analysis.m_listWords),
              (std::vector<std::string>{"Paketverwaltung|Substantiv|2", "wissen|Verb|2"}));
}

TEST(WortschatzLayer, AStopAtSeveralReadingsEndsTheRun) {
    const FullFormLexicon wortschatz = WortschatzOf(kWortschatz);
    // The first "Hunde" is settled without a request, so this answer meets the word with two
    // readings. The run ends there: nothing is filed for that word and the last "Hunde" is not
    // counted, which leaves "Hund" at 1.
    Decision stop;
    stop.stopRun = true;
    const AnalysisRun run("Hunde wei\xDF Hunde", {stop}, VocabularyTable::Search::Hashed, nullptr, &wortschatz);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(RowsOf(run.analysis.m_listWords), std::vector<std::string>{"Hund|Substantiv|1"});
}

// The Wortschatz of the compound tests.
constexpr std::string_view kHeads = "Wort\tEintrag\tWortart\n"
                                    "Eichen\tEiche\tSubstantiv\n"
                                    "Handlungen\tHandlung\tSubstantiv\n"
                                    "Listen\tList\tSubstantiv\n"
                                    "Listen\tListe\tSubstantiv\n"
                                    "Lungen\tLunge\tSubstantiv\n"
                                    "Pl\xC3\xA4tze\tPlatz\tSubstantiv\n"
                                    "Sperren\tSperre\tSubstantiv\n"
                                    "Sperren\tSperren\tSubstantiv\n"
                                    "Stand\tStand\tSubstantiv\n"
                                    "Tat\tTat\tSubstantiv\n"
                                    "Verwaltungen\tVerwaltung\tSubstantiv\n"
                                    "Zeichen\tZeichen\tSubstantiv\n"
                                    "ging\tgehen\tVerb\n"
                                    "leer\tleer\tAdjektiv\n";

// At a sentence start, where a compound is asked, not settled.
TEST(WortschatzLayer, ProposesCompoundsOfItsNouns) {
    const FullFormLexicon wortschatz = WortschatzOf(kHeads);
    // A compound is recognised by an end that is a known noun form: "Paketverwaltungen" ends in
    // "verwaltungen", the form "Verwaltungen" has the lemma "Verwaltung", and with the first part
    // kept this gives "Paketverwaltung". A joint stays in the first part, as in "Arbeits" +
    // "platz".
    const struct {
        const char* word;
        const char* stem; // the compound proposed; nullptr: no compound, the rules propose
        // The byte 85 is the ellipsis of Windows-1252 and replaces the first part, so the text
        // shows just the head's form and the lemma it goes to.
        const char* detail;
    } cases[] = {
        {"Paketverwaltungen", "Paketverwaltung", "\x85verwaltungen zu \x85verwaltung"},
        {"Arbeitspl\xE4tze", "Arbeitsplatz", "\x85pl\xE4tze zu \x85platz"}, // the joint -s-
        {"Amtspl\xE4tze", "Amtsplatz", "\x85pl\xE4tze zu \x85platz"},       // a first part of three letters
        {"Standesverwaltungen", "Standesverwaltung", "\x85verwaltungen zu \x85verwaltung"}, // -es-
        {"Ladenstand", "Ladenstand", "\x85stand zu \x85stand"},
        // A first part that only looks as if it ended in a joint: a word ("leer"), a particle ("Aus"); the longest
        // head wins over "Eichen" and "Lungen".
        {"Leerzeichen", "Leerzeichen", "\x85zeichen zu \x85zeichen"},
        {"Aushandlungen", "Aushandlung", "\x85handlungen zu \x85handlung"},
        {"Dateilisten", "Dateilist", "\x85listen zu \x85list"}, // two lemmas: asked with the first
        {"Bestand", nullptr, nullptr},                          // the first part too short
        {"Enspl\xE4tze", nullptr, nullptr},                     // only "En" before the joint
        {"Paketging", nullptr, nullptr},                        // the end is no noun
        {"PaketVerwaltungen", nullptr, nullptr},                // the end is written as a word of its own
        {"paketverwaltungen", nullptr, nullptr},                // not a noun
        {"Missetat", nullptr, nullptr},                         // the head "Tat" is shorter than four letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The dot puts the word at the start of a sentence. "x" itself is asked first, so the word
        // looked at is the second request.
        const AnalysisRun run(std::string("x. ") + c.word, {}, VocabularyTable::Search::Hashed, nullptr, &wortschatz);
        ASSERT_EQ(run.host.asks.size(), 2U);
        const ScriptedHost::Ask& ask = run.host.asks[1];
        // Leaves before the comparisons below, which would read a text through the null pointer.
        // It does not matter here what else made the proposal.
        if (c.stem == nullptr) {
            EXPECT_NE(ask.road, ProposalReason::Road::Compound);
            continue;
        }
        EXPECT_EQ(ask.road, ProposalReason::Road::Compound);
        EXPECT_EQ(ask.stem, c.stem);
        EXPECT_EQ(ask.wordClass, Substantiv);
        EXPECT_EQ(ask.detail, c.detail);
    }
}

// Inside a sentence a compound of a sure head is settled on its lemma; elsewhere, or with a head of two lemmas, it
// is asked. Each case is one text: the rows and the words asked (the words before the compound are asked too).
TEST(WortschatzLayer, SettlesCompoundsInsideASentence) {
    const FullFormLexicon wortschatz = WortschatzOf(kHeads);
    const struct {
        const char* name;
        const char* text;
        // This list tells a settled compound from an asked one; the row comes out the same both
        // ways, because the host accepts the proposal.
        std::vector<std::string> asked;
        const char* row; // the compound's row
    } cases[] = {
        {"inside a line", "x Paketverwaltungen", {"x"}, "Paketverwaltung|Substantiv|1"},
        {"a line that goes on with the sentence", "x\nPaketverwaltungen", {"x"}, "Paketverwaltung|Substantiv|1"},
        {"the verb's noun beside the head's lemma", "x Dateisperren", {"x"}, "Dateisperre|Substantiv|1"},
        {"at a sentence start", "x. Paketverwaltungen", {"x", "Paketverwaltungen"}, "Paketverwaltung|Substantiv|1"},
        {"after a heading", "x:\nPaketverwaltungen", {"x", "Paketverwaltungen"}, "Paketverwaltung|Substantiv|1"},
        {"a list item", "x\n* Paketverwaltungen", {"x", "Paketverwaltungen"}, "Paketverwaltung|Substantiv|1"},
        {"a head of two lemmas", "x Dateilisten", {"x", "Dateilisten"}, "Dateilist|Substantiv|1"},
        {"a verb's prefix as the first part", "x Entsperren", {"x", "Entsperren"}, "Entsperre|Substantiv|1"},
    };
    // "Sperren" has the lemmas "Sperre" and "Sperren", the second being the verb's noun, so the
    // head still counts as sure and "Dateisperren" is settled on "Dateisperre". "Listen" has the
    // lemmas "List" and "Liste", so "Dateilisten" is asked with the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisRun run(c.text, {}, VocabularyTable::Search::Hashed, nullptr, &wortschatz);
        std::vector<std::string> asked;
        for (const ScriptedHost::Ask& ask : run.host.asks) {
            asked.push_back(ask.word);
        }
        EXPECT_EQ(asked, c.asked);
        const std::vector<std::string> rows = RowsOf(run.analysis.m_listWords);
        // Looks for this one row, since "x" has a row as well.
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end()) << ::testing::PrintToString(rows);
        // One word asked means just "x", so the compound was settled and counts for the
        // Wortschatz; with two it was asked and does not count.
        EXPECT_EQ(run.analysis.m_nWortschatz, c.asked.size() == 1 ? 1 : 0);
    }
}

// The Wortschatz of the tests of words no layer holds and of forms whose context decides.
constexpr std::string_view kContexts = "Wort\tEintrag\tWortart\n"
                                       "Beachten\tBeachten\tSubstantiv\n"
                                       "Gedanken\tGedanken\tSubstantiv\n"
                                       "Gedanken\tGedanke\tSubstantiv\n"
                                       "Gnu\tGnu\tSubstantiv\n"
                                       "F\xC3\xA4llen\tFall\tSubstantiv\n"
                                       "F\xC3\xA4llen\tF\xC3\xA4llen\tSubstantiv\n"
                                       "Paket\tPaket\tSubstantiv\n"
                                       "beachten\tbeachten\tVerb\n"
                                       "f\xC3\xA4llen\tf\xC3\xA4llen\tVerb\n"
                                       "installiert\tinstalliert\tAdjektiv\n"
                                       "installiert\tinstallieren\tVerb\n"
                                       "vor\xC3\xBC"
                                       "bergehend\tvor\xC3\xBC"
                                       "bergehend\tAdjektiv\n"
                                       "vor\xC3\xBC"
                                       "bergehend\tvor\xC3\xBC"
                                       "bergehen\tVerb\n"
                                       "wird\twerden\tVerb\n";

// Each case is one text ending in the word looked at (or in it and "Sie", a dot or a digit); the words before it are
// known to no layer and asked ("x"). `row` is the word's row, or "?" when the word itself is asked.
TEST(WortschatzLayer, SettlesWhereTheShapeOrTheContextDecides) {
    const FullFormLexicon wortschatz = WortschatzOf(kContexts);
    // Several cases differ in one neighbouring word: "wird installiert" is settled as the verb,
    // "ist installiert" is asked. Some literals are cut, as between "\xFC" and "bergehend",
    // because a hex escape takes in the hex digits that follow it, and "b" is one.
    const struct {
        const char* name;
        const char* text;
        // Written without the frequency; the check adds "|1", so the word must have been filed
        // exactly once.
        const char* row;
    } cases[] = {
        {"a name inside a line", "x Linux", "Linux|Substantiv"},
        {"a name quoted as a term", "x f\xFCr \"Linux", "Linux|Substantiv"},
        {"the first word of quoted speech", "x: \"Linux", "?"},
        {"a derived noun's plural", "x Umgebungen", "Umgebung|Substantiv"},
        {"a noun whose end may be the plural's", "x Skripte", "?"},
        {"a name at a sentence start", "x. Linux", "?"},
        {"a name at the start of a list item", "x\n- Linux", "?"},
        {"a short word of capitals, not the animal", "x GNU", "GNU|Substantiv"},
        {"a word of capitals the Wortschatz knows", "x PAKET", "Paket|Substantiv"},
        {"a word of capitals nothing knows", "x PAKETDIENST", "PAKETDIENST|Substantiv"},
        {"a participle beside \"wird\"", "x wird installiert", "installieren|Verb"},
        {"a participle beside \"ist\"", "x ist installiert", "?"},
        {"a participle without an auxiliary", "x installiert", "?"},
        {"a participle right after a subject pronoun", "x, es installiert", "installieren|Verb"},
        {"a word of letters without a vowel", "x dpkg", "dpkg|Sonstiges"},
        {"the same before a dot, maybe an abbreviation", "x zzgl.", "?"},
        {"the same beside a digit", "x mp3", "?"},
        {"a present participle",
         "x wird vor\xFC"
         "bergehend",
         "?"},
        {"the polite imperative", "x. Beachten Sie", "beachten|Verb"},
        {"the polite imperative after a heading", "x:\nBeachten Sie", "beachten|Verb"},
        {"a noun before its object \"Sie\"", "x Beachten Sie", "Beachten|Substantiv"},
        {"an infinitive written large at a sentence start", "x. Beachten", "?"},
        {"the same inside a sentence", "x Beachten", "Beachten|Substantiv"},
        {"a plural beside the infinitive written large", "x F\xE4llen", "Fall|Substantiv"},
        {"the infinitive after a neuter article", "x beim F\xE4llen", "?"},
        {"the infinitive after a neuter adjective", "x lautes F\xE4llen", "?"},
        {"the infinitive after a possessive", "x sein F\xE4llen", "?"},
        {"the infinitive after a dative in -em", "x mit lautem F\xE4llen", "?"},
        {"two nouns, neither the infinitive", "x Gedanken", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisRun run(c.text, {}, VocabularyTable::Search::Hashed, nullptr, &wortschatz);
        std::string text = c.text;
        // Drops the four bytes of " Sie": in "x. Beachten Sie" the word looked at is "Beachten".
        if (text.ends_with(" Sie")) {
            text.resize(text.size() - 4);
        }
        // Skips a final dot or digits: "x zzgl." leads to the end of "zzgl" and "x mp3" to that of
        // "mp", the piece the analysis asks about.
        const std::size_t wordEnd = text.find_last_not_of(".0123456789") + 1;
        std::size_t wordStart = wordEnd;
        // Goes back until a byte is no letter, such as a space or the quotation mark before
        // "Linux". The cast keeps Windows-1252 bytes above 127 from turning negative where char is
        // signed; the byte E4 in the middle of a word has to count as a letter, or the word would
        // be cut short.
        while (wordStart > 0 && letters::IsLetter(static_cast<unsigned char>(text[wordStart - 1]))) {
            --wordStart;
        }
        const std::string word = text.substr(wordStart, wordEnd - wordStart);
        // Words before it, such as "x" or "lautes", are asked too, so the last request is
        // compared. The check for an empty list comes first because back() needs an element.
        const bool asked = !run.host.asks.empty() && run.host.asks.back().word == word;
        // For an asked word the proposal is left open; that the question was put is all the case
        // claims.
        if (std::string_view(c.row) == "?") {
            EXPECT_TRUE(asked);
            continue;
        }
        EXPECT_FALSE(asked);
        const std::vector<std::string> rows = RowsOf(run.analysis.m_listWords);
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::string(c.row) + "|1"), rows.end())
            << ::testing::PrintToString(rows);
    }
}

TEST(WortschatzLayer, SettlesTheParticiplesOfALongTextWithoutPunctuation) {
    // A word list, one a line: reading each participle's clause to the text's end took minutes.
    const FullFormLexicon wortschatz = WortschatzOf(kContexts);
    // Each line has 17 bytes, which makes 510000 in all, without one mark that would end a clause.
    std::string text;
    for (int line = 0; line < 30000; ++line) {
        text += "wird installiert\n";
    }
    const AnalysisRun run(text, {}, VocabularyTable::Search::Hashed, nullptr, &wortschatz);
    EXPECT_TRUE(run.completed);
    // "wird" has one reading and is settled at once; "installiert" has two and is decided by a
    // "wird" in its clause. The tests of InVerbalClause show that it looks no further than 512
    // bytes to either side, so the work for one participle does not grow with the text.
    EXPECT_TRUE(run.host.asks.empty());
    const std::vector<std::string> rows = RowsOf(run.analysis.m_listWords);
    // The single row must hold 30000: one participle judged differently would lower the count.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "installieren|Verb|30000"), rows.end())
        << ::testing::PrintToString(rows);
}

} // namespace
