/*
 * Exercises the lexicon's text form in both directions: entries and answers are put in by hand and
 * written out, and tab-separated files are parsed and written again or refused. The cases pass
 * through Parse, whose result holds either a lexicon or an error text with a line number, and
 * ToFile, whose exact bytes serve as the means of comparing two lexicons. Words and messages
 * inside the program are Windows-1252, while the file is UTF-8, so the same umlaut is one byte in
 * a stem and two in an expected file. Merging two lexicons and the size limit shared by saving and
 * loading are covered last.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "core/Lexicon.h"
#include "core/WordClass.h"

namespace {

using enum WordClass;

// What a lexicon holds, in its file form, for comparing.
std::string Written(std::string_view file) {
    // A refused file is reported here with its parse error and gives an empty string, so the
    // caller's comparison fails too instead of reading a missing lexicon. EXPECT is needed because
    // gtest's ASSERT macros return without a value and do not compile in a function that returns a
    // string.
    const LexiconParse parsed = Lexicon::Parse(file);
    EXPECT_TRUE(parsed.lexicon.has_value()) << parsed.error;
    return parsed.lexicon ? parsed.lexicon->ToFile() : std::string();
}

TEST(Lexicon, WritesItsFileAndReadsItBack) {
    using enum Lexicon::Source;
    using enum Lexicon::Place;
    Lexicon lexicon;
    lexicon.RememberEntry("Hund", Substantiv, Changed);
    // Without a source an entry is written as "geladen", the same as one read from a file.
    lexicon.RememberEntry("\xC4pfel", Substantiv);
    lexicon.RememberEntry("usw", Abkuerzung, TakenOver);
    lexicon.RememberEntry("Hund", Verb); // an entry keeps its first class
    lexicon.RememberAnswer("ging", {"gehen", Verb, Confirmed}, InSentence);
    // An answer may lack a class: the third field is then written empty, and with no place given
    // the source stands without "im Satz" or "am Satzanfang".
    lexicon.RememberAnswer("H\xE4user", {"Haus", std::nullopt});
    lexicon.RememberAnswer("Der", {"der/die/das", Artikel, Rule}, AtStart);
    lexicon.RememberAnswer("Der", {"der/die/das", Artikel, Reviewed}, InSentence); // a place of its own

    const std::string file = lexicon.ToFile();
    // The order of the lines is not the order of remembering: entries, whose first field is empty,
    // precede the forms. Nor is it plain byte order, which would put "H\xE4user" before "ging" and
    // "Hund" before "\xC4pfel". The literals are split after some escapes because a hex escape
    // swallows following hex digits, such as the b of "bernommen".
    EXPECT_EQ(file, "Wort\tEintrag\tWortart\tQuelle\n"
                    "\t\xC3\x84pfel\tSubstantiv\tgeladen\n"
                    "\tHund\tSubstantiv\tge\xC3\xA4ndert\n"
                    "\tusw\tAbk\xC3\xBCrzung\t\xC3\xBC"
                    "bernommen\n"
                    "Der\tder/die/das\tArtikel\tgepr\xC3\xBC"
                    "ft im Satz\n"
                    "Der\tder/die/das\tArtikel\tRegel am Satzanfang\n"
                    "ging\tgehen\tVerb\tbest\xC3\xA4tigt im Satz\n"
                    "H\xC3\xA4user\tHaus\t\tgeladen\n");
    EXPECT_EQ(Written(file), file);
    // A decision is looked for at every place, a record of the rules only where it was made.
    EXPECT_EQ(lexicon.AnswerFor("Der")->source, Reviewed);
    EXPECT_EQ(lexicon.Recorded("Der", AtStart)->source, Rule);
    // Recorded does not fall back to another place, even for a confirmed answer: "ging" was filed
    // only inside a sentence.
    EXPECT_EQ(lexicon.Recorded("ging", AtStart), nullptr);
    EXPECT_EQ(lexicon.AnswerFor("H\xE4user")->stem, "Haus");
}

// Files a spreadsheet or a person writes: all read as the same two records.
TEST(Lexicon, ReadsWhatSpreadsheetsAndLemmaListsWrite) {
    // Whatever columns the input had, writing gives the four-column header and names the source,
    // so a three-column file does not come back byte for byte.
    const std::string expected =
        "Wort\tEintrag\tWortart\tQuelle\n\tHund\tSubstantiv\tgeladen\nging\tgehen\tVerb\tgeladen\n";
    const struct {
        const char* name;
        std::string file;
        std::string written;
    } cases[] = {
        {"as written", expected, expected},
        {"three columns, as files without sources are",
         "Wort\tEintrag\tWortart\n\tHund\tSubstantiv\nging\tgehen\tVerb\n", expected},
        {"an empty source is a loaded one",
         "Wort\tEintrag\tWortart\tQuelle\n\tHund\tSubstantiv\t\nging\tgehen\tVerb\t\n", expected},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBFWort\tEintrag\tWortart\r\n\tHund\tSubstantiv\r\nging\tgehen\tVerb\r\n", expected},
        {"empty lines, no final line feed", "Wort\tEintrag\tWortart\n\n\tHund\tSubstantiv\n\nging\tgehen\tVerb",
         expected},
        {"a form given twice takes the later answer",
         "Wort\tEintrag\tWortart\n\tHund\tSubstantiv\nging\tgang\tVerb\nging\tgehen\tVerb\n", expected},
        {"a lemma list has forms without class", "ging\tgehen\r\nH\xC3\xA4user\tHaus\n",
         "Wort\tEintrag\tWortart\tQuelle\nging\tgehen\t\tgeladen\nH\xC3\xA4user\tHaus\t\tgeladen\n"},
        {"an empty file", "", "Wort\tEintrag\tWortart\tQuelle\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.file), c.written);
    }
}

// One bad line costs the whole file: no lexicon comes back even when good lines stand before it.
TEST(Lexicon, RefusesABadLineWhole) {
    const std::string header = "Wort\tEintrag\tWortart\n";
    const std::string good = "\tHund\tSubstantiv\n";
    const struct {
        const char* name;
        std::string file;
        // Counted from 1 with the header included, so header, one good line and a bad one give 3;
        // 0 means the file as a whole was refused and no line is to blame.
        std::size_t line;
        // Only a part of the message, in Windows-1252 although the file is UTF-8: the unknown
        // class "Nomen" is quoted between the bytes 0x84 and 0x93.
        const char* reason;
    } cases[] = {
        {"not UTF-8", header + good + "\tH\xFCnd\tSubstantiv\n", 3, "kein g\xFCltiges UTF-8"},
        {"too few fields", header + good + good + "\tHund\n", 4, "2 Felder statt 3"},
        {"too many fields", header + "a\tb\tVerb\tx\n", 2, "4 Felder statt 3"},
        {"too many fields after the new header", "Wort\tEintrag\tWortart\tQuelle\na\tb\tVerb\tRegel\tx\n", 2,
         "5 Felder statt 4"},
        {"unknown source", "Wort\tEintrag\tWortart\tQuelle\nging\tgehen\tVerb\tgeraten\n", 2,
         "unbekannte Quelle \x84geraten\x93"},
        {"unknown place", "Wort\tEintrag\tWortart\tQuelle\nging\tgehen\tVerb\tRegel am Ende\n", 2, "unbekannte Quelle"},
        {"an entry with a place", "Wort\tEintrag\tWortart\tQuelle\n\tgehen\tVerb\tRegel im Satz\n", 2,
         "unbekannte Quelle"},
        {"a lemma list line with one field", "ging\tgehen\nsah\n", 2, "1 Feld statt 2"},
        {"a lemma list line with three fields", "ging\tgehen\nsah\tsehen\tVerb\n", 2, "3 Felder statt 2"},
        {"a header spelt otherwise", "wort\teintrag\twortart\n\tHund\tSubstantiv\n", 1, "die Kopfzeile muss"},
        {"unknown class", header + "\tHund\tNomen\n", 2, "unbekannte Wortart \x84Nomen\x93"},
        {"a class in lower case", header + "\tHund\tsubstantiv\n", 2, "unbekannte Wortart"},
        {"empty stem", header + good + "ging\t\tVerb\n", 3, "der Eintrag ist leer"},
        {"empty stem in a lemma list", "ging\t\n", 1, "der Eintrag ist leer"},
        {"an entry without class", header + "\tHund\t\n", 2, "braucht eine Wortart"},
        {"a form that is no word", header + "z.B.\tzum Beispiel\tAbk\xC3\xBCrzung\n", 2, "kein Buchstabe"},
        {"a character Windows-1252 lacks",
         header + good +
             "\t\xC5\x81\xC3\xB3"
             "dz\tSubstantiv\n",
         3, "das Zeichen U+0141 gibt es in Windows-1252 nicht"},
        {"a byte-order mark inside", header + "\xEF\xBB\xBF\tHund\tSubstantiv\n", 2, "U+FEFF"},
        {"a carriage return inside a line", header + "\tHu\rnd\tSubstantiv\n", 2,
         "Wagenr\xFC"
         "cklauf"},
        {"too large", std::string(Lexicon::kMaxFileBytes + 1, '\n'), 0,
         "gr\xF6\xDF"
         "er als 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LexiconParse parsed = Lexicon::Parse(c.file);
        EXPECT_FALSE(parsed.lexicon.has_value());
        EXPECT_EQ(parsed.errorLine, c.line);
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
        if (c.line != 0) {
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with, say, "Zeile 3: ".
            EXPECT_EQ(parsed.error.rfind("Zeile " + std::to_string(c.line) + ": ", 0), 0u) << parsed.error;
        }
    }
}

// In a merge the incoming lexicon wins, unlike RememberEntry, which keeps the first class: "Hund"
// turns from Substantiv to Verb, while "Katze", held only by the receiving side, stays.
TEST(Lexicon, MergeReplacesWhatBothHold) {
    Lexicon memory;
    memory.RememberEntry("Hund", Substantiv);
    memory.RememberEntry("Katze", Substantiv);
    memory.RememberAnswer("ging", {"gang", Substantiv});
    Lexicon loaded;
    loaded.RememberEntry("Hund", Verb);
    loaded.RememberAnswer("ging", {"gehen", Verb});
    memory.Merge(loaded);
    EXPECT_EQ(memory.EntryClass("Hund"), Verb);
    EXPECT_EQ(memory.EntryClass("Katze"), Substantiv);
    EXPECT_EQ(memory.AnswerFor("ging")->stem, "gehen");
    // A word that neither side holds gives an empty optional for an entry and a null pointer for
    // an answer.
    EXPECT_EQ(memory.EntryClass("Maus"), std::nullopt);
    EXPECT_EQ(memory.AnswerFor("sah"), nullptr);
}

} // namespace

// What is saved can be loaded again: a lexicon whose file reaches the size limit exactly is written and read back;
// one byte more, and it is not written at all. Saving used to write files that loading then refused.
TEST(Lexicon, SavesOnlyWhatItCanLoad) {
    Lexicon lexicon;
    lexicon.RememberEntry("Hund", WordClass::Substantiv);
    const std::size_t small = lexicon.ToFile().size();
    // The bytes an entry's line takes besides its stem: 20, with tabs and line feed.
    const std::size_t line = std::string_view("\t\tSonstiges\tgeladen\n").size();
    lexicon.RememberEntry(std::string(Lexicon::kMaxFileBytes - small - line, 'x'), WordClass::Sonstiges);
    const std::optional<std::string> file = lexicon.ToLoadableFile();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), Lexicon::kMaxFileBytes);
    EXPECT_TRUE(Lexicon::Parse(*file).lexicon.has_value());

    // A one-letter entry adds a line of 21 bytes to a file that is already full.
    lexicon.RememberEntry("y", WordClass::Sonstiges);
    EXPECT_FALSE(lexicon.ToLoadableFile().has_value());
    // ToFile itself knows no limit and still returns the oversized text; handing that to Parse
    // shows that saving and loading draw the line at the same size.
    EXPECT_FALSE(Lexicon::Parse(lexicon.ToFile()).lexicon.has_value());
}
