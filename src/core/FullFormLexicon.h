#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProbingTable.h"
#include "core/WordClass.h"

struct FullFormParse;

// A read-only lexicon of written forms, each with one or more readings (lemma and word class), such as the
// shipped Wortschatz. Texts are Windows-1252 bytes, as in the analysis. It is made once from its file and
// only looked up afterwards, so its forms and lemmas lie in one buffer, each lemma once, and a hash index
// finds a form.
//
// As a file (UTF-8, one reading per line, TAB between fields):
//     # comment lines, at the start only
//     Wort<TAB>Eintrag<TAB>Wortart
//     Hunden<TAB>Hund<TAB>Substantiv
//     weiß<TAB>weiß<TAB>Adjektiv          a form of several readings: one line each, one after the other,
//     weiß<TAB>wissen<TAB>Verb            the preferred reading first
class FullFormLexicon {
public:
    struct Reading {
        std::uint32_t lemmaOffset = 0; // see Lemma()
        std::uint32_t lemmaLength = 0;
        WordClass wordClass = WordClass::Sonstiges;
    };

    // Files (once inflated) larger than this are refused unread: the same limit as for the lexicon files.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // The readings of the written form `form` as written, the preferred first; empty when the lexicon lacks
    // it. Valid as long as the lexicon lives.
    std::span<const Reading> ReadingsOf(std::string_view form) const;
    // The same, with `hash` = text_hash::Hash(form) already computed.
    std::span<const Reading> ReadingsOf(std::string_view form, std::uint32_t hash) const;
    // The lemma of `reading`, one of this lexicon's.
    std::string_view Lemma(const Reading& reading) const {
        return {m_text.data() + reading.lemmaOffset, reading.lemmaLength};
    }

    std::size_t FormCount() const { return m_forms.size(); }
    std::size_t ReadingCount() const { return m_readings.size(); }

    // Reads the file's UTF-8 text; on refusal names the line (0: the file as a whole) and why, in German.
    static FullFormParse Parse(std::string_view bytes);

private:
    struct Form {
        std::uint32_t offset = 0; // in m_text
        std::uint32_t length = 0;
        std::uint32_t firstReading = 0;
        std::uint32_t readingCount = 0;
    };
    class Builder;
    // A slot of the indexes: the number + 1 of a form (or of a reading, for the lemmas), 0 for a free slot.
    struct Slot {
        std::uint32_t numberPlusOne;
        bool Free() const { return numberPlusOne == 0; }
    };

    // The slot of `form` in the index, or the free slot where it would go.
    Slot& FormSlot(std::string_view form, std::uint32_t hash) const;
    // The form `form` in the index, or -1.
    std::int64_t FindForm(std::string_view form, std::uint32_t hash) const;
    std::string_view TextOf(const Form& form) const { return {m_text.data() + form.offset, form.length}; }

    std::string m_text;
    std::vector<Form> m_forms;
    std::vector<Reading> m_readings;
    ProbingTable<Slot> m_index{0}; // the forms; sized once, by the Builder
};

// The outcome of FullFormLexicon::Parse: the lexicon, or the line and a German message (Windows-1252,
// starting with "Zeile N: " when a line is named).
struct FullFormParse {
    std::optional<FullFormLexicon> lexicon;
    std::size_t errorLine = 0;
    std::string error;
};
