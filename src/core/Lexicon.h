#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordClass.h"

struct LexiconParse;

// What the analysis remembers across runs: entries with the class they were created with, and written forms with
// the entry they were settled on. Each record says how it came about (Source) and, for a form, where in a sentence
// it was settled (Place). Texts are Windows-1252 bytes, as in the analysis.
//
// As a file (UTF-8, one record per line, TAB between fields, a header line):
//     Wort<TAB>Eintrag<TAB>Wortart<TAB>Quelle
//     <TAB>Hund<TAB>Substantiv<TAB>geändert          an entry: empty Wort, the entry text, its class, its source
//     ging<TAB>gehen<TAB>Verb<TAB>bestätigt im Satz   a form: the form, its entry, the class, source and place
//     Häuser<TAB>Haus<TAB><TAB>                      a form without class takes the class the run proposes
// Files of three columns (header "Wort<TAB>Eintrag<TAB>Wortart") and plain lemma lists of "written form<TAB>stem"
// lines without a header are read too; their records are Source::Loaded, their forms Place::Anywhere.
class Lexicon {
public:
    // How a record came about.
    enum class Source : std::uint8_t {
        Loaded,    // read from a file that does not say ("geladen")
        Confirmed, // answered in the window with the proposal ("bestätigt")
        Changed,   // answered in the window with another stem or class ("geändert")
        TakenOver, // answered with its proposal by "Rest übernehmen", unseen ("übernommen")
        Reviewed,  // taken over, then looked at and kept by the user ("geprüft")
        Rule,      // settled by the rules without asking ("Regel")
    };
    // Where a form was settled: the rules take another road at a sentence start than inside a sentence.
    enum class Place : std::uint8_t {
        Anywhere,   // a decision from a file without places: used only where the run would ask
        InSentence, // inside a sentence ("im Satz")
        AtStart,    // at a sentence start ("am Satzanfang")
    };
    static constexpr std::size_t kPlaces = 3;

    // The entry a form is settled on; no class means the class the run proposes for the word.
    struct Answer {
        std::string stem;
        std::optional<WordClass> wordClass;
        Source source = Source::Loaded;
    };
    struct Entry {
        WordClass wordClass = WordClass::Sonstiges;
        Source source = Source::Loaded;
    };

    // Files larger than this are refused unread, and lexicons whose file would be larger are not saved.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // The class the entry `text` was remembered with, or std::nullopt.
    std::optional<WordClass> EntryClass(std::string_view text) const;
    // The record for `form` at `place` exactly, or nullptr. Valid until the next change.
    const Answer* Recorded(std::string_view form, Place place) const;
    // A decision for `form` (a record of any source but Rule) at any place, looked for inside a sentence, at a
    // sentence start and anywhere, in that order; nullptr when there is none. Valid until the next change.
    const Answer* AnswerFor(std::string_view form) const;

    // Whether `text` can be remembered and written to a file: not empty, no TAB, line feed or carriage
    // return (the separators of the file).
    static bool CanRemember(std::string_view text);

    // Remembers the entry `text` with `wordClass` unless it is already remembered (an entry keeps the class
    // it was created with) or cannot be remembered.
    void RememberEntry(std::string_view text, WordClass wordClass, Source source = Source::Loaded);
    // Remembers (or replaces) the record for `form` at `place`; nothing when the form or the stem cannot be
    // remembered.
    void RememberAnswer(std::string_view form, Answer answer, Place place = Place::Anywhere);
    // Forgets the record for `form` at `place`; false when there was none.
    bool Forget(std::string_view form, Place place);
    // Sets the class of the entry `text`, remembering it when it is not; false when `text` cannot be remembered.
    bool SetEntryClass(std::string_view text, WordClass wordClass, Source source);

    // Adds every record of `other`; where both hold an entry or a form, `other`'s record replaces this one's.
    void Merge(const Lexicon& other);

    std::size_t EntryCount() const { return m_entries.size(); }
    std::size_t FormCount() const;
    bool empty() const { return m_entries.empty() && FormCount() == 0; }

    const std::map<std::string, Entry, std::less<>>& Entries() const { return m_entries; }
    const std::map<std::string, Answer, std::less<>>& Forms(Place place) const {
        return m_forms[static_cast<std::size_t>(place)];
    }

    // The lexicon as a file: the header line, then the entries, then the forms, each in German dictionary
    // order (a form's places in the order of Place), every line ending in a line feed.
    std::string ToFile() const;
    // ToFile(), or std::nullopt when the file would be larger than kMaxFileBytes, which Parse refuses: what is
    // saved can always be loaded again.
    std::optional<std::string> ToLoadableFile() const;

    static LexiconParse Parse(std::string_view bytes);

private:
    std::map<std::string, Entry, std::less<>> m_entries;
    std::array<std::map<std::string, Answer, std::less<>>, kPlaces> m_forms;
};

// The label of `source` in a file's "Quelle" column and in the lexicon window ("bestätigt", ...).
std::string_view SourceLabel(Lexicon::Source source);

// The outcome of reading a lexicon file: the lexicon, or the line (0: the file as a whole) and a German
// message (Windows-1252, starting with "Zeile N: " when a line is named).
struct LexiconParse {
    std::optional<Lexicon> lexicon;
    std::size_t errorLine = 0;
    std::string error;
};
