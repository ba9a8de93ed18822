#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordClass.h"

struct LexiconParse;

// What the analysis remembers across runs: entries with the class they were created with, and written
// forms with the answer the user gave for them. Texts are Windows-1252 bytes, as in the analysis.
//
// As a file (UTF-8, one record per line, TAB between fields, a header line):
//     Wort<TAB>Eintrag<TAB>Wortart
//     <TAB>Hund<TAB>Substantiv        an entry: empty Wort, the entry text and its class label
//     ging<TAB>gehen<TAB>Verb         a form: the written form, the stem it is filed on and the class
//     Häuser<TAB>Haus<TAB>            a form without class: it takes the class the run proposes
// or, without a header, a plain lemma list of "written form<TAB>stem" lines (forms without class).
class Lexicon {
public:
    // A remembered answer for a written form; no class means the class the run proposes for the word.
    struct Answer {
        std::string stem;
        std::optional<WordClass> wordClass;
    };

    // Files larger than this are refused unread.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // The class the entry `text` was remembered with, or std::nullopt.
    std::optional<WordClass> EntryClass(std::string_view text) const;
    // The answer remembered for the written form `form`, or nullptr. Valid until the next change.
    const Answer* AnswerFor(std::string_view form) const;

    // Whether `text` can be remembered and written to a file: not empty, no TAB, line feed or carriage
    // return (the separators of the file).
    static bool CanRemember(std::string_view text);

    // Remembers the entry `text` with `wordClass` unless it is already remembered (an entry keeps the class
    // it was created with) or cannot be remembered.
    void RememberEntry(std::string_view text, WordClass wordClass);
    // Remembers (or replaces) the answer for `form`; nothing when the form or the stem cannot be remembered.
    void RememberAnswer(std::string_view form, Answer answer);

    // Adds every record of `other`; where both hold an entry or a form, `other`'s record replaces this one's.
    void Merge(const Lexicon& other);

    std::size_t EntryCount() const { return m_entries.size(); }
    std::size_t FormCount() const { return m_answers.size(); }
    bool empty() const { return m_entries.empty() && m_answers.empty(); }

    // The lexicon as a file: the header line, then the entries, then the forms, each in German dictionary
    // order, every line ending in a line feed.
    std::string ToFile() const;
    // ToFile(), or std::nullopt when the file would be larger than kMaxFileBytes, which Parse refuses: what is
    // saved can always be loaded again.
    std::optional<std::string> ToLoadableFile() const;

    static LexiconParse Parse(std::string_view bytes);

private:
    std::map<std::string, WordClass, std::less<>> m_entries;
    std::map<std::string, Answer, std::less<>> m_answers;
};

// The outcome of reading a lexicon file: the lexicon, or the line (0: the file as a whole) and a German
// message (Windows-1252, starting with "Zeile N: " when a line is named).
struct LexiconParse {
    std::optional<Lexicon> lexicon;
    std::size_t errorLine = 0;
    std::string error;
};
