#include "core/FullFormLexicon.h"

#include <algorithm>
#include <bit>

#include "codepage/Windows1252Utf8.h"
#include "core/Letters.h"
#include "core/TextHash.h"

namespace {

constexpr std::string_view kHeader = "Wort\tEintrag\tWortart";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

FullFormParse Refused(std::size_t line, std::string_view reason) {
    FullFormParse result;
    result.errorLine = line;
    result.error = line == 0 ? std::string(reason) : "Zeile " + std::to_string(line) + ": " + std::string(reason);
    return result;
}

bool IsWord(std::string_view text) {
    for (const char c : text) {
        if (!letters::IsLetter(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

// The next line of `rest` without its line end; `rest` moves past it.
std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Gathers the lines into the lexicon: forms and lemmas into one text, each lemma once, and every new form
// into the index at once, which finds a form that stood already.
class FullFormLexicon::Builder {
public:
    // Room for `lines` readings and `bytes` of text, so that nothing moves while the lexicon is built (a move
    // would copy it into fresh memory, and the lexicon is large).
    Builder(std::size_t lines, std::size_t bytes) {
        m_lexicon.m_index = ProbingTable<Slot>(lines * 2 + 2);
        m_lemmaIndex = ProbingTable<Slot>(lines * 2 + 2);
        m_lexicon.m_forms.reserve(lines);
        m_lexicon.m_readings.reserve(lines);
        m_lexicon.m_text.reserve(bytes);
    }

    // Adds the reading of one line of the file; empty when it fits, else why not, in German.
    std::string AddLine(std::string_view line) {
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) {
            return "drei Felder, getrennt durch Tabulatoren, erwartet.";
        }
        const std::string_view form = line.substr(0, first);
        const std::string_view lemma = line.substr(first + 1, second - first - 1);
        const std::string_view label = line.substr(second + 1);
        if (!IsWord(form)) {
            return "die Form ist kein Wort aus Buchstaben.";
        }
        if (lemma.empty() || lemma.find('\r') != std::string_view::npos) {
            return "der Eintrag ist leer oder enth\xE4lt einen Wagenr\xFC"
                   "cklauf.";
        }
        const std::optional<WordClass> wordClass = ClassFromLabel(label);
        if (!wordClass) {
            return "unbekannte Wortart \x84" + std::string(label) + "\x93.";
        }
        if (!Add(form, lemma, *wordClass)) {
            return "die Form \x84" + std::string(form) + "\x93 stand schon weiter oben.";
        }
        return {};
    }

private:
    // Adds a reading of `form`; false when the form stood already, but not on the line before.
    bool Add(std::string_view form, std::string_view lemma, WordClass wordClass) {
        std::vector<Form>& forms = m_lexicon.m_forms;
        if (forms.empty() || form != m_lexicon.TextOf(forms.back())) {
            Slot& slot = m_lexicon.FormSlot(form, text_hash::Hash(form));
            if (!slot.Free()) {
                return false;
            }
            forms.push_back({Append(form), static_cast<std::uint32_t>(form.size()),
                             static_cast<std::uint32_t>(m_lexicon.m_readings.size()), 0});
            m_lexicon.m_index.Fill(slot, Slot{static_cast<std::uint32_t>(forms.size())}); // sized for every line
        }
        m_lexicon.m_readings.push_back({LemmaOffset(lemma), static_cast<std::uint32_t>(lemma.size()), wordClass});
        ++forms.back().readingCount;
        return true;
    }

    // Where `lemma` stands in the text: where an earlier reading put it, else appended now.
    std::uint32_t LemmaOffset(std::string_view lemma) {
        Slot& slot = m_lemmaIndex.Probe(text_hash::Hash(lemma), [this, lemma](const Slot& candidate) {
            return m_lexicon.Lemma(m_lexicon.m_readings[candidate.numberPlusOne - 1]) == lemma;
        });
        if (!slot.Free()) {
            return m_lexicon.m_readings[slot.numberPlusOne - 1].lemmaOffset;
        }
        // The reading made next; the index is sized for a lemma on every line.
        m_lemmaIndex.Fill(slot, Slot{static_cast<std::uint32_t>(m_lexicon.m_readings.size() + 1)});
        return Append(lemma);
    }

public:
    FullFormLexicon Finish() { return std::move(m_lexicon); }

private:
    std::uint32_t Append(std::string_view text) {
        const auto offset = static_cast<std::uint32_t>(m_lexicon.m_text.size());
        m_lexicon.m_text += text;
        return offset;
    }

    FullFormLexicon m_lexicon;
    // The lemmas seen so far: in each used slot the number + 1 of the first reading of a lemma.
    ProbingTable<Slot> m_lemmaIndex{0};
};

FullFormLexicon::Slot& FullFormLexicon::FormSlot(std::string_view form, std::uint32_t hash) const {
    return m_index.Probe(hash,
                         [this, form](const Slot& slot) { return TextOf(m_forms[slot.numberPlusOne - 1]) == form; });
}

std::int64_t FullFormLexicon::FindForm(std::string_view form, std::uint32_t hash) const {
    const Slot& slot = FormSlot(form, hash);
    return slot.Free() ? -1 : std::int64_t{slot.numberPlusOne} - 1;
}

std::span<const FullFormLexicon::Reading> FullFormLexicon::ReadingsOf(std::string_view form) const {
    return ReadingsOf(form, text_hash::Hash(form));
}

std::span<const FullFormLexicon::Reading> FullFormLexicon::ReadingsOf(std::string_view form, std::uint32_t hash) const {
    const std::int64_t found = FindForm(form, hash);
    if (found == -1) {
        return {};
    }
    const Form& entry = m_forms[static_cast<std::size_t>(found)];
    return std::span<const Reading>(m_readings).subspan(entry.firstReading, entry.readingCount);
}

FullFormParse FullFormLexicon::Parse(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) {
        return Refused(0, "Die Datei ist gr\xF6\xDF"
                          "er als " +
                              std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB.");
    }
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // Line by line, so that the text is never held twice: most lines are ASCII, the same in both code pages.
    std::string_view rest = bytes;
    Builder builder(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1, bytes.size() / 2);
    std::size_t number = 0;
    bool header = false;
    windows1252::FromUtf8Result converted;
    while (!rest.empty()) {
        ++number;
        std::string_view line = TakeLine(rest);
        if (!IsAscii(line)) {
            converted = windows1252::FromUtf8(line);
            if (converted.failure != windows1252::FromUtf8Result::Failure::None) {
                return Refused(number, converted.failure == windows1252::FromUtf8Result::Failure::InvalidUtf8
                                           ? "kein g\xFCltiges UTF-8."
                                           : "ein Zeichen, das es in Windows-1252 nicht gibt.");
            }
            line = converted.bytes;
        }
        if (!header) {
            header = line == kHeader;
            if (!header && !line.starts_with('#')) {
                return Refused(number, "vor den Formen stehen nur Kommentare (#) und die Kopfzeile \x84Wort, "
                                       "Eintrag, Wortart\x93 (durch Tabulatoren getrennt).");
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (const std::string problem = builder.AddLine(line); !problem.empty()) {
            return Refused(number, problem);
        }
    }
    if (!header) {
        return Refused(0, "Die Kopfzeile \x84Wort, Eintrag, Wortart\x93 fehlt.");
    }
    FullFormParse result;
    result.lexicon = builder.Finish();
    return result;
}
