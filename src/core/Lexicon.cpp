/*
 * Keeps remembered entries and answers in memory and turns them into a tab-separated UTF-8 file
 * and back. Entries map a text to its class and source; answers stand in one map per place, keyed
 * by the word form, and the two kinds are filed independently. Texts are Windows-1252 in memory,
 * so ToFile converts each field on the way out and Parse converts each line on the way in. Parse
 * splits, checks and files one line at a time, and the first line it refuses discards everything
 * read so far.
 */
#include "core/Lexicon.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>
#include <utility>
#include <variant>

#include "codepage/Windows1252Utf8.h"
#include "core/GermanOrder.h"
#include "core/Letters.h"
#include "core/WordClass.h"

namespace {

using Source = Lexicon::Source;
using Place = Lexicon::Place;

constexpr std::string_view kHeader = "Wort\tEintrag\tWortart\tQuelle";
// Accepted by Parse as well; ToFile writes the four-column header.
constexpr std::string_view kThreeColumnHeader = "Wort\tEintrag\tWortart";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Indexed by the numeric value of Source, so the order must follow the enum. The literals are
// split after \xFC because a following b or f would be read as another hex digit of the escape.
constexpr std::array<std::string_view, 6> kSourceLabels = {"geladen",
                                                           "best\xE4tigt",
                                                           "ge\xE4ndert",
                                                           "\xFC"
                                                           "bernommen",
                                                           "gepr\xFC"
                                                           "ft",
                                                           "Regel"};
// What follows the source label for a form's place, after a space; nothing for Place::Anywhere.
constexpr std::array<std::string_view, Lexicon::kPlaces> kPlaceLabels = {"", "im Satz", "am Satzanfang"};

// The source and place of a "Quelle" field; an empty field is Source::Loaded anywhere; std::nullopt for a text
// that is neither.
std::optional<std::pair<Source, Place>> SourceOfLabel(std::string_view label) {
    if (label.empty()) {
        return std::pair{Source::Loaded, Place::Anywhere};
    }
    for (std::size_t source = 0; source < kSourceLabels.size(); ++source) {
        if (!label.starts_with(kSourceLabels[source])) {
            continue;
        }
        const std::string_view rest = label.substr(kSourceLabels[source].size());
        for (std::size_t place = 0; place < kPlaceLabels.size(); ++place) {
            // For "geladen im Satz" the rest is " im Satz", 8 bytes against 7 for the place label
            // plus the space. The size test makes rest[0] valid and refuses extra text in between,
            // which ends_with alone would let through.
            const bool matches = place == 0 ? rest.empty()
                                            : rest.size() == kPlaceLabels[place].size() + 1 && rest[0] == ' ' &&
                                                  rest.ends_with(kPlaceLabels[place]);
            if (matches) {
                return std::pair{static_cast<Source>(source), static_cast<Place>(place)};
            }
        }
    }
    return std::nullopt;
}

// True for an empty text too; CheckRecord relies on that, since a record without a word describes
// an entry.
bool IsWord(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return letters::IsLetter(static_cast<unsigned char>(c)); });
}

// Gives one field more than there are tabs, empty ones included: "a\t\tb" yields "a", "" and "b".
// The fields are views into `line`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

LexiconParse Refused(std::size_t line, std::string_view reason) {
    LexiconParse result;
    result.errorLine = line;
    result.error = line == 0 ? std::string(reason) : "Zeile " + std::to_string(line) + ": " + std::string(reason);
    return result;
}

// Why `line` has no Windows-1252 text, in German.
std::string CodePageProblem(const windows1252::FromUtf8Result& converted) {
    if (converted.failure == windows1252::FromUtf8Result::Failure::InvalidUtf8) {
        return "kein g\xFCltiges UTF-8.";
    }
    // Room enough for the longest code point, "U+10FFFF" and its terminator; shorter ones are
    // padded to four digits, as in "U+03B1".
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(converted.unmappable));
    return "das Zeichen " + std::string(code.data()) + " gibt es in Windows-1252 nicht.";
}

void AppendRecord(std::string& out, std::string_view form, std::string_view stem, std::string_view label, Source source,
                  Place place) {
    for (const std::string_view field : {form, stem, label}) {
        out += windows1252::ToUtf8(field);
        out += '\t';
    }
    out += windows1252::ToUtf8(kSourceLabels[static_cast<std::size_t>(source)]);
    if (place != Place::Anywhere) {
        out += ' ';
        // Place labels are plain ASCII, the same bytes in both encodings, so they need no
        // conversion.
        out += kPlaceLabels[static_cast<std::size_t>(place)];
    }
    out += '\n';
}

// The keys of `records` in German dictionary order.
template <typename Map>
std::vector<const std::string*> InGermanOrder(const Map& records) {
    // Pointers to the map's own keys spare copying the texts; they hold as long as the map keeps
    // those records.
    std::vector<const std::string*> keys;
    keys.reserve(records.size());
    for (const auto& record : records) {
        keys.push_back(&record.first);
    }
    std::sort(keys.begin(), keys.end(),
              [](const std::string* a, const std::string* b) { return german_order::Compare(*a, *b) < 0; });
    return keys;
}

// One record of a file, checked: `fields` holds 2 (a lemma list), 3 or 4 of them.
struct Record {
    // Both texts are views into the converted line, so they must be copied before that line is
    // gone.
    std::string_view form;
    std::string_view stem;
    std::optional<WordClass> wordClass;
    Source source = Source::Loaded;
    Place place = Place::Anywhere;
};

// The record of `fields`, or the reason it is refused (German, Windows-1252).
std::variant<Record, std::string> CheckRecord(const std::vector<std::string_view>& fields) {
    // Reads the first two fields unchecked: the caller must have made sure that there are at least
    // two.
    Record record;
    record.form = fields[0];
    record.stem = fields[1];
    const std::string_view label = fields.size() > 2 ? fields[2] : std::string_view{};
    if (record.stem.empty()) {
        return "der Eintrag ist leer.";
    }
    if (!IsWord(record.form)) {
        return "das Wort enth\xE4lt ein Zeichen, das kein Buchstabe ist.";
    }
    record.wordClass = ClassFromLabel(label);
    // An empty label passes here and leaves the class open; whether that is allowed depends on the
    // word, decided below.
    if (!label.empty() && !record.wordClass) {
        return "unbekannte Wortart \x84" + std::string(label) +
               "\x93 (erlaubt: Sonstiges, Substantiv, Verb, Abk\xFCrzung, Adjektiv, Artikel).";
    }
    if (fields.size() > 3) {
        const std::optional<std::pair<Source, Place>> source = SourceOfLabel(fields[3]);
        // A place belongs to a word form, so an entry record, which has no form, may name a source
        // but no place.
        if (!source || (record.form.empty() && source->second != Place::Anywhere)) {
            return "unbekannte Quelle \x84" + std::string(fields[3]) +
                   "\x93 (erlaubt: geladen, best\xE4tigt, ge\xE4ndert, \xFC"
                   "bernommen, gepr\xFC"
                   "ft, Regel; bei einem Wort dahinter \x84im Satz\x93 oder \x84"
                   "am Satzanfang\x93).";
        }
        std::tie(record.source, record.place) = *source;
    }
    // Parse dereferences the class of an entry record without a test and relies on this refusal.
    if (record.form.empty() && !record.wordClass) {
        return "ein Eintrag ohne Wort braucht eine Wortart.";
    }
    return record;
}

} // namespace

std::string_view SourceLabel(Lexicon::Source source) {
    return kSourceLabels[static_cast<std::size_t>(source)];
}

std::optional<WordClass> Lexicon::EntryClass(std::string_view text) const {
    const auto found = m_entries.find(text);
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second.wordClass;
}

// The result points into the map of that place and must not be used after the record is forgotten.
const Lexicon::Answer* Lexicon::Recorded(std::string_view form, Place place) const {
    const auto& forms = m_forms[static_cast<std::size_t>(place)];
    const auto found = forms.find(form);
    return found == forms.end() ? nullptr : &found->second;
}

// Answers from a rule are passed over, not taken as the end of the search: with a rule's answer in
// the sentence and a confirmed one filed under Anywhere, the confirmed one is returned.
const Lexicon::Answer* Lexicon::AnswerFor(std::string_view form) const {
    for (const Place place : {Place::InSentence, Place::AtStart, Place::Anywhere}) {
        if (const Answer* answer = Recorded(form, place); answer != nullptr && answer->source != Source::Rule) {
            return answer;
        }
    }
    return nullptr;
}

// Tab and line ends delimit the file's fields and records, so a text holding one could not be read
// back; an empty form would turn an answer into an entry record.
bool Lexicon::CanRemember(std::string_view text) {
    return !text.empty() && text.find_first_of("\t\n\r") == std::string_view::npos;
}

// The first class stays: a text already present keeps its class and source. SetEntryClass is the
// way to replace them.
void Lexicon::RememberEntry(std::string_view text, WordClass wordClass, Source source) {
    if (CanRemember(text) && !m_entries.contains(text)) {
        m_entries.emplace(std::string(text), Entry{wordClass, source});
    }
}

// Replaces the whole earlier answer for this form and place, source included, and leaves other
// places alone. The stem is not added to the entries. An unusable form or stem is ignored
// silently.
void Lexicon::RememberAnswer(std::string_view form, Answer answer, Place place) {
    if (!CanRemember(form) || !CanRemember(answer.stem)) {
        return;
    }
    auto& forms = m_forms[static_cast<std::size_t>(place)];
    const auto found = forms.find(form);
    if (found != forms.end()) {
        found->second = std::move(answer);
    } else {
        forms.emplace(std::string(form), std::move(answer));
    }
}

// Removes the answer for this one place; answers for the form elsewhere and the entry it led to
// remain.
bool Lexicon::Forget(std::string_view form, Place place) {
    auto& forms = m_forms[static_cast<std::size_t>(place)];
    const auto found = forms.find(form);
    if (found == forms.end()) {
        return false;
    }
    forms.erase(found);
    return true;
}

bool Lexicon::SetEntryClass(std::string_view text, WordClass wordClass, Source source) {
    if (!CanRemember(text)) {
        return false;
    }
    m_entries.insert_or_assign(std::string(text), Entry{wordClass, source});
    return true;
}

// Counts records, so a form answered both in the sentence and at its start counts twice.
std::size_t Lexicon::FormCount() const {
    std::size_t count = 0;
    for (const auto& forms : m_forms) {
        count += forms.size();
    }
    return count;
}

// On a clash the record of `other` wins whole, class and source together; records found just here
// stay. Answers clash when form and place are both equal.
void Lexicon::Merge(const Lexicon& other) {
    for (const auto& [text, entry] : other.m_entries) {
        m_entries.insert_or_assign(text, entry);
    }
    for (std::size_t place = 0; place < kPlaces; ++place) {
        for (const auto& [form, answer] : other.m_forms[place]) {
            m_forms[place].insert_or_assign(form, answer);
        }
    }
}

// Entries come first, then the forms, both sorted, so equal contents give the same bytes however
// the maps order them.
std::string Lexicon::ToFile() const {
    std::string out(kHeader);
    out += '\n';
    for (const std::string* text : InGermanOrder(m_entries)) {
        const Entry& entry = m_entries.find(*text)->second;
        AppendRecord(out, {}, *text, ClassLabel(entry.wordClass), entry.source, Place::Anywhere);
    }
    // Groups the answers of a form so that its records stand together in the file. A new array
    // starts with null pointers, which mark the places without an answer; keys and pointers refer
    // into m_forms.
    std::map<std::string_view, std::array<const Answer*, kPlaces>, std::less<>> byForm;
    for (std::size_t place = 0; place < kPlaces; ++place) {
        for (const auto& [form, answer] : m_forms[place]) {
            byForm[form][place] = &answer;
        }
    }
    std::vector<std::string_view> forms;
    forms.reserve(byForm.size());
    for (const auto& record : byForm) {
        forms.push_back(record.first);
    }
    std::sort(forms.begin(), forms.end(),
              [](std::string_view a, std::string_view b) { return german_order::Compare(a, b) < 0; });
    for (const std::string_view form : forms) {
        const std::array<const Answer*, kPlaces>& places = byForm.find(form)->second;
        for (std::size_t place = 0; place < kPlaces; ++place) {
            if (const Answer* answer = places[place]; answer != nullptr) {
                // An answer without a class gets an empty third field, which CheckRecord accepts
                // for a word.
                AppendRecord(out, form, answer->stem,
                             answer->wordClass ? ClassLabel(*answer->wordClass) : std::string_view{}, answer->source,
                             static_cast<Place>(place));
            }
        }
    }
    return out;
}

std::optional<std::string> Lexicon::ToLoadableFile() const {
    std::string file = ToFile();
    // The same bound as in Parse: a file of exactly kMaxFileBytes is still given out and still
    // read.
    if (file.size() > kMaxFileBytes) {
        return std::nullopt;
    }
    return file;
}

LexiconParse Lexicon::Parse(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) {
        return Refused(0, "Die Datei ist gr\xF6\xDF"
                          "er als " +
                              std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB.");
    }
    // The mark has to go before the first line is compared with the headers, or neither would
    // match.
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    Lexicon lexicon;
    std::size_t expected = 2; // a lemma list, unless the first line is a header
    for (std::size_t lineNumber = 1; !bytes.empty(); ++lineNumber) {
        const std::size_t lineEnd = bytes.find('\n');
        std::string_view line = bytes.substr(0, lineEnd);
        // A last line without a line end takes all that is left, which ends the loop. Blank lines
        // and the header count in lineNumber, so messages give the line's position in the file.
        bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (lineNumber == 1 && (line == kHeader || line == kThreeColumnHeader)) {
            expected = line == kHeader ? 4 : 3;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // Converting line by line lets an error name its line. `converted` owns the bytes that the
        // fields and the record view until the end of this pass.
        const windows1252::FromUtf8Result converted = windows1252::FromUtf8(line);
        if (converted.failure != windows1252::FromUtf8Result::Failure::None) {
            return Refused(lineNumber, CodePageProblem(converted));
        }
        // One carriage return before the line end was removed above; any other would end up inside
        // a field, where CanRemember allows none.
        if (converted.bytes.find('\r') != std::string::npos) {
            return Refused(lineNumber, "ein Wagenr\xFC"
                                       "cklauf mitten in der Zeile.");
        }
        const std::vector<std::string_view> fields = SplitFields(converted.bytes);
        // Three or four fields on the first line suggest a misspelt or absent header, so the
        // message explains the header instead of just counting fields.
        if (expected == 2 && lineNumber == 1 && (fields.size() == 3 || fields.size() == 4)) {
            return Refused(lineNumber, "die Kopfzeile muss \x84Wort, Eintrag, Wortart, Quelle\x93 lauten (durch "
                                       "Tabulatoren getrennt); eine Liste ohne Kopfzeile hat zwei Felder je Zeile.");
        }
        // Also guarantees CheckRecord its two fields, as `expected` is 2, 3 or 4.
        if (fields.size() != expected) {
            return Refused(lineNumber, std::to_string(fields.size()) + (fields.size() == 1 ? " Feld" : " Felder") +
                                           " statt " + std::to_string(expected) + ", getrennt durch Tabulatoren.");
        }
        std::variant<Record, std::string> checked = CheckRecord(fields);
        if (const std::string* reason = std::get_if<std::string>(&checked)) {
            return Refused(lineNumber, *reason);
        }
        const Record& record = std::get<Record>(checked);
        // No word means an entry: "\tHaus\tSubstantiv\tgeladen" files Haus as an entry, while a
        // word in front would file an answer leading to Haus. If a key is repeated, the later line
        // wins.
        if (record.form.empty()) {
            lexicon.m_entries.insert_or_assign(std::string(record.stem), Entry{*record.wordClass, record.source});
        } else {
            // A line of a lemma list keeps the record's defaults and is filed as loaded, for any
            // place and without a source field.
            lexicon.m_forms[static_cast<std::size_t>(record.place)].insert_or_assign(
                std::string(record.form), Answer{std::string(record.stem), record.wordClass, record.source});
        }
    }
    LexiconParse result;
    result.lexicon = std::move(lexicon);
    return result;
}
