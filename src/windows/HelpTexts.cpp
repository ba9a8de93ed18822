/*
 * Defines help strings that the windows show through ShowHelp, as Windows-1252 bytes with umlauts
 * and sharp s written as hex escapes. A hex escape takes in every hexadecimal digit that follows
 * it, so a literal is closed and reopened where the next letter is one of a to f. The header must
 * stay included: its extern declarations give these const objects external linkage, without which
 * other files could not link to them.
 */
#include "windows/HelpTexts.h"

namespace help_texts {

// "\xF6" and "ffnet" stand apart for that reason: joined, the escape would read F6FF, which does
// not fit in one char. In "k\xF6nnen" the n ends the escape, so no break is needed.
const std::string_view kMainWindow =
    "Linguistik Tool untersucht den Wortschatz eines deutschen Textes.\n\n"
    "Schreiben Sie den Text in das Textfeld oder laden Sie ihn mit \"Laden\" (Alt+L) aus einer Datei; "
    "Sie k\xF6nnen eine Datei auch auf das Fenster ziehen.\n"
    "\"Statistik\" (Alt+S) zerlegt den Text in W\xF6rter und fragt bei jedem Wort nach, das es nicht "
    "selbst einordnen kann. Danach zeigt es die Wortliste und die Kennzahlen.\n"
    "\"Ende\" (Alt+E oder Esc) beendet das Programm.\n\n"
    "\"Entscheidungen merken\" (Alt+M): solange es eingeschaltet ist, fragt die Statistik nach keinem Wort, "
    "das Sie schon einmal beantwortet haben, auch nicht in sp\xE4teren Analysen; es wird unter Ihrer Antwort "
    "gez\xE4hlt. Die Eintr\xE4ge fr\xFCherer Analysen kennt sie, als st\xFCnden "
    "sie schon in der Liste. Beim Start ist es aus; beim Beenden wird nichts gespeichert.\n"
    "\"Lexikon laden\" (Alt+D) und \"Lexikon speichern\" (Alt+P) lesen und schreiben das Gemerkte als "
    "Textdatei (UTF-8, durch Tabulatoren getrennte Spalten Wort, Eintrag, Wortart), die auch eine "
    "Tabellenkalkulation \xF6"
    "ffnet; eine Liste mit den zwei Spalten Wortform und Stamm wird ebenfalls gelesen. "
    "\"Grundwortschatz\" (Alt+G) l\xE4"
    "dt das mitgelieferte Lexikon der Artikel, Pronomen, Pr\xE4positionen, "
    "Konjunktionen, h\xE4ufigen Adverbien und Partikeln und der unregelm\xE4\xDFigen Formen h\xE4ufiger Verben. "
    "Laden schaltet \"Entscheidungen merken\" ein.\n\n"
    "Im Textfeld beginnt die Eingabetaste eine neue Zeile; Tab wechselt zum n\xE4"
    "chsten Element.";

// This text rests on CStatistik: the search field feeds SetFilter, saving walks AllRows rather
// than the filtered rows, and column 2 is the one named to EnableSorting for starting with the
// highest value. A change to one of these needs a change here.
const std::string_view kStatistics =
    "Die Statistik zeigt jeden Eintrag mit Wortart und H\xE4ufigkeit, alphabetisch geordnet.\n\n"
    "Textl\xE4nge: die Zahl der W\xF6rter im Text.\n"
    "Wortschatz: die Zahl der Fragen nach neuen W\xF6rtern.\n"
    "Relation: Wortschatz im Verh\xE4ltnis zur Textl\xE4nge, in Prozent.\n"
    "Gemerkt: die Zahl der W\xF6rter, die ohne Frage aus dem Gemerkten eingeordnet wurden (wenn "
    "\"Entscheidungen merken\" eingeschaltet ist; sonst 0). Sie z\xE4hlen nicht zum Wortschatz.\n\n"
    "\"Histogramm\" (Alt+H) zeigt, wie viele W\xF6rter welche L\xE4nge haben.\n\n"
    "Ein Klick auf eine Spalten\xFC"
    "berschrift sortiert nach dieser Spalte (H\xE4ufigkeit: die h\xE4ufigsten zuerst), ein zweiter Klick "
    "kehrt die Reihenfolge um. \"Suchen\" (Strg+F oder Alt+C) zeigt nur die Eintr\xE4ge, die den Text enthalten. "
    "Strg+C kopiert die markierten Zeilen, Strg+A markiert alle (auch im Kontextmen\xFC); die Zeilen lassen sich in "
    "eine Tabellenkalkulation einf\xFCgen. \"Speichern\" (Alt+S) schreibt die ganze Liste als CSV- oder "
    "TSV-Datei.\n"
    "\"Ende\" (Alt+E, Eingabetaste oder Esc) schlie\xDFt die Statistik; der Text bleibt erhalten.";

// The classes stand in the order of the radio buttons 1014 to 1019, and the letters repeat the
// underlined ones in the window, so a new letter there has to be entered here too. The rule for
// articles is also told by kArticleNote.
const std::string_view kNewWord =
    "Dieses Wort kennt die Analyse noch nicht. Vorgeschlagen sind ein Wortstamm und eine Wortart.\n\n"
    "\"Wortstamm\": hier k\xF6nnen Sie den Stamm \xE4ndern, unter dem das Wort gez\xE4hlt wird. "
    "Das Feld nimmt nur Zeichen des Zeichensatzes Windows-1252 an (westeurop\xE4ische Buchstaben, Ziffern und "
    "Satzzeichen); ein Zeichen au\xDF"
    "erhalb davon wird abgewiesen, auch beim Einf\xFCgen, und nichts wird unbemerkt ersetzt.\n"
    "Die Wortart w\xE4hlen Sie mit Alt und dem unterstrichenen Buchstaben: Alt+S Sonstiges, "
    "Alt+U Substantiv, Alt+V Verb, Alt+A Abk\xFCrzung, Alt+D Adjektiv, Alt+R Artikel. "
    "Ein Artikel wird immer unter \"der/die/das\" gez\xE4hlt.\n\n"
    "\"OK\" oder die Eingabetaste \xFC"
    "bernimmt Ihre Angaben; Esc \xFC"
    "bernimmt den Vorschlag unver\xE4ndert.";

} // namespace help_texts
