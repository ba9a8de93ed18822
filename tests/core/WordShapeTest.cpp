#include <gtest/gtest.h>
#include <string>

#include "core/WordShape.h"

namespace {

// A text with the word looked at in brackets, the brackets taken out: the text and where the word stands.
struct Marked {
    std::string text;
    std::size_t begin = 0;
    std::size_t end = 0;
};

Marked Unmarked(std::string text) {
    const std::size_t begin = text.find('[');
    text.erase(begin, 1);
    const std::size_t end = text.find(']');
    text.erase(end, 1);
    return {text, begin, end};
}

// A case of a test on a word in its text: the text with the word in brackets, and what `call` should say of it.
struct MarkedCase {
    const char* text;
    bool expected;
};

template <std::size_t N, typename Call>
void CheckMarked(const MarkedCase (&cases)[N], Call call) {
    for (const MarkedCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(call(Unmarked(c.text)), c.expected);
    }
}

TEST(WordShape, NounLemmaOfACapitalisedWordNoLexiconHolds) {
    const struct {
        const char* word;
        bool dotAfter;
        const char* lemma; // "": the lemma is left open
    } cases[] = {
        {"Linux", false, "Linux"},
        {"Debian", false, "Debian"}, // -an, -in, -on are no ending of the plural
        {"Compiler", false, "Compiler"},
        {"Kernel", false, "Kernel"},
        {"Status", false, "Status"}, // -s after u, o, i, a belongs to the lemma
        {"Kerberos", false, "Kerberos"},
        {"Business", false, "Business"},
        {"PostgreSQL", false, "PostgreSQL"},
        {"Umgebungen", false, "Umgebung"},
        {"Funktionalit\xE4ten", false, "Funktionalit\xE4t"},
        {"Robustheiten", false, "Robustheit"},
        {"Distributionen", false, "Distribution"},
        {"Zungen", false, ""}, // too short a stem for -ungen
        {"Skripte", false, ""},
        {"Servern", false, ""},
        {"Regeln", false, ""},
        {"Datenbanken", false, ""},
        {"Clients", false, ""},
        {"Erfolges", false, ""},
        {"Inc", true, ""}, // a short word before a dot may be an abbreviation
        {"Nr", true, ""},
        {"Robustheit", true, "Robustheit"},
        {"Inc", false, "Inc"},
        {"E", false, ""}, // a single letter: its name, an initial or part of "E-Mail"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(word_shape::NounLemma(c.word, c.dotAfter), c.lemma);
    }
}

TEST(WordShape, WordsWithoutAVowel) {
    for (const char* word : {"dpkg", "gz", "html", "smtp", "xz"}) {
        EXPECT_TRUE(word_shape::WithoutVowel(word)) << word;
    }
    for (const char* word : {"d", "sys", "gnu", "l\xF6schen", "Dpkg", "HTML",
                             "st\xFC"
                             "ck",
                             ""}) {
        EXPECT_FALSE(word_shape::WithoutVowel(word)) << word;
    }
}

TEST(WordShape, WordsOfCapitals) {
    EXPECT_TRUE(word_shape::AllCapitals("GNU"));
    EXPECT_TRUE(word_shape::AllCapitals("\xDC"
                                        "BERSICHT"));
    EXPECT_FALSE(word_shape::AllCapitals("E")); // one letter is no word of capitals
    EXPECT_FALSE(word_shape::AllCapitals("Gnu"));
    EXPECT_FALSE(word_shape::AllCapitals("GRO\xDF"));
    EXPECT_FALSE(word_shape::AllCapitals(""));
    std::string buffer;
    EXPECT_EQ(word_shape::Capitalised("\xDC"
                                      "BERSICHT",
                                      buffer),
              "\xDC"
              "bersicht");
}

TEST(WordShape, ParticiplesInAClauseOfWerdenOrHaben) {
    const MarkedCase cases[] = {
        {"Die Pakete sollen [installiert] werden.", true},
        {"Es wird das Paket [installiert]", true},
        {"wer sie [gestohlen] hat", true},
        {"Pakete, die\nvon anderen [empfohlen] worden sind", true}, // "worden": the passive, whatever "sind" is
        {"Es ist [bekannt] geworden", false},                       // "ist": the clause has "sein"
        {"Das Paket ist [installiert].", false},
        {"Das Paket bleibt [installiert].", false},
        {"Dies [ersetzt] den Befehl.", false},          // no auxiliary at all
        {"Es wird gemeldet, [installiert] und", false}, // the comma ends the clause of "wird"
        {"(wird) [installiert]", false},
        {"\x84wird\x93 [installiert]", false},
        {"[installiert]", false},
        {"Sie wird [bestimmt] kommen.", false}, // before another word: an adverb, "wird" is the future's
        {"Es wird [aufgef\xFChrt] und sollte", true},
    };
    CheckMarked(cases,
                [](const Marked& marked) { return word_shape::InVerbalClause(marked.text, marked.begin, marked.end); });
}

TEST(WordShape, AClauseWithoutPunctuationIsReadOnlyNearTheWord) {
    // 512 bytes on either side, "wird" just inside or just outside; a word cut there counts for nothing, not as the
    // piece inside the reach ("hat").
    const std::string blanks(508, ' ');
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"wird" + blanks + "[installiert]", true},      {"wird " + blanks + "[installiert]", false},
        {"[installiert]" + blanks + "wird", true},      {"[installiert] " + blanks + "wird", false},
        {"Schwhat " + blanks + "[installiert]", false}, {"[installiert] " + blanks + "hatte", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + " ... " + c.text.substr(c.text.size() - 20));
        const Marked marked = Unmarked(c.text);
        EXPECT_EQ(word_shape::InVerbalClause(marked.text, marked.begin, marked.end), c.expected);
    }
}

TEST(WordShape, FiniteVerbsBesideASubjectPronoun) {
    const MarkedCase cases[] = {
        {"Es [erstellt] eine Liste.", true},
        {"Der Vorschlag, dies [ersetzt] den Befehl", true},
        {"Sie\n[funktioniert] meistens", true},
        {"Dann [funktioniert] es.", true},
        {"wie [gewohnt] man", true},
        {"Es wird [erstellt].", false}, // not right after the pronoun
        {"Die Liste [erstellt] eine", false},
        {"Das Paket [erstellt] eine", false}, // the pronoun does not stand right before
        {"weil es [erstellt] wurde", false},  // "es" does not open the clause
        {"[erstellt] sie", false},
    };
    CheckMarked(cases, [](const Marked& marked) {
        return word_shape::BesideSubjectPronoun(marked.text, marked.begin, marked.end);
    });
}

TEST(WordShape, QuotedSpeech) {
    const MarkedCase cases[] = {
        {"Worte eines Chemikers: \"[Oh], jetzt", true},
        {"sagte:\n  \x84[Gib] noch", true},
        {"sagte: \xBB[Gib] noch", true},
        {"den Wert f\xFCr \"[Versandart] bei", false}, // a term quoted in a sentence
        {"Bemerkung: [Uniq] kann", false},
        {"[Gib]", false},
    };
    CheckMarked(cases, [](const Marked& marked) { return word_shape::OpensQuotedSpeech(marked.text, marked.begin); });
}

TEST(WordShape, PiecesOfLongerTokens) {
    const MarkedCase cases[] = {
        {"Lizenz [GPLv]3+", true},      {"[Ver]1 Op Ver2", true},       {"11[Apr]29", true},
        {"[Installations]- und", true}, {"([Quell]-)Paketnamen", true}, {"[Quell]-", true},
        {"das [Debian]-Paket", false},  {"[Linux] 6", false},           {"der [Kernel].", false},
    };
    CheckMarked(cases,
                [](const Marked& marked) { return word_shape::PieceOfToken(marked.text, marked.begin, marked.end); });
}

TEST(WordShape, LineStartsThatGoOnWithASentence) {
    const MarkedCase cases[] = {
        {"fand einen\n[Pfeiler]", true},
        {"fand einen  \r\n   [Pfeiler]", true},
        {"Daten, Listen,\n[Pfeiler]", true},
        {"fand einen [Pfeiler]", false}, // inside a line
        {"fand einen\n\n[Pfeiler]", false},
        {"Er fand einen.\n[Pfeiler]", false},
        {"Beispiele:\n[Pfeiler]", false},
        {"UNTERSCHIEDE\n[Pfeiler]", false},
        {"fand einen\n* [Pfeiler]", false}, // a list mark starts an item
        {"[Pfeiler]", false},
        {"\n[Pfeiler]", false},
    };
    CheckMarked(cases, [](const Marked& marked) { return word_shape::ContinuesSentence(marked.text, marked.begin); });
}

} // namespace
