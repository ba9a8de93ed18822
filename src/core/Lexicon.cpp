#include "core/Lexicon.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "codepage/Windows1252Utf8.h"
#include "core/GermanOrder.h"
#include "core/Letters.h"
#include "core/WordClass.h"

namespace {

constexpr std::string_view kHeader = "Wort\tEintrag\tWortart";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsWord(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return letters::IsLetter(static_cast<unsigned char>(c)); });
}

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
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(converted.unmappable));
    return "das Zeichen " + std::string(code.data()) + " gibt es in Windows-1252 nicht.";
}

void AppendRecord(std::string& out, std::string_view form, std::string_view stem, std::string_view label) {
    out += windows1252::ToUtf8(form);
    out += '\t';
    out += windows1252::ToUtf8(stem);
    out += '\t';
    out += windows1252::ToUtf8(label);
    out += '\n';
}

// The keys of `records` in German dictionary order.
template <typename Map>
std::vector<const std::string*> InGermanOrder(const Map& records) {
    std::vector<const std::string*> keys;
    keys.reserve(records.size());
    for (const auto& record : records) {
        keys.push_back(&record.first);
    }
    std::sort(keys.begin(), keys.end(),
              [](const std::string* a, const std::string* b) { return german_order::Compare(*a, *b) < 0; });
    return keys;
}

} // namespace

std::optional<WordClass> Lexicon::EntryClass(std::string_view text) const {
    const auto found = m_entries.find(text);
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

const Lexicon::Answer* Lexicon::AnswerFor(std::string_view form) const {
    const auto found = m_answers.find(form);
    return found == m_answers.end() ? nullptr : &found->second;
}

bool Lexicon::CanRemember(std::string_view text) {
    return !text.empty() && text.find_first_of("\t\n\r") == std::string_view::npos;
}

void Lexicon::RememberEntry(std::string_view text, WordClass wordClass) {
    if (CanRemember(text) && !m_entries.contains(text)) {
        m_entries.emplace(std::string(text), wordClass);
    }
}

void Lexicon::RememberAnswer(std::string_view form, Answer answer) {
    if (!CanRemember(form) || !CanRemember(answer.stem)) {
        return;
    }
    const auto found = m_answers.find(form);
    if (found != m_answers.end()) {
        found->second = std::move(answer);
    } else {
        m_answers.emplace(std::string(form), std::move(answer));
    }
}

void Lexicon::Merge(const Lexicon& other) {
    for (const auto& [text, wordClass] : other.m_entries) {
        m_entries.insert_or_assign(text, wordClass);
    }
    for (const auto& [form, answer] : other.m_answers) {
        m_answers.insert_or_assign(form, answer);
    }
}

std::string Lexicon::ToFile() const {
    std::string out(kHeader);
    out += '\n';
    for (const std::string* text : InGermanOrder(m_entries)) {
        AppendRecord(out, {}, *text, ClassLabel(m_entries.at(*text)));
    }
    for (const std::string* form : InGermanOrder(m_answers)) {
        const Answer& answer = m_answers.at(*form);
        AppendRecord(out, *form, answer.stem, answer.wordClass ? ClassLabel(*answer.wordClass) : std::string_view{});
    }
    return out;
}

std::optional<std::string> Lexicon::ToLoadableFile() const {
    std::string file = ToFile();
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
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    Lexicon lexicon;
    bool lemmaList = true;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t lineEnd = bytes.find('\n');
        std::string_view line = bytes.substr(0, lineEnd);
        bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (lineNumber == 1 && line == kHeader) {
            lemmaList = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const windows1252::FromUtf8Result converted = windows1252::FromUtf8(line);
        if (converted.failure != windows1252::FromUtf8Result::Failure::None) {
            return Refused(lineNumber, CodePageProblem(converted));
        }
        if (converted.bytes.find('\r') != std::string::npos) {
            return Refused(lineNumber, "ein Wagenr\xFC"
                                       "cklauf mitten in der Zeile.");
        }
        const std::vector<std::string_view> fields = SplitFields(converted.bytes);
        const std::size_t expected = lemmaList ? 2 : 3;
        if (lemmaList && lineNumber == 1 && fields.size() == 3) {
            return Refused(lineNumber, "die Kopfzeile muss \x84Wort, Eintrag, Wortart\x93 lauten (durch Tabulatoren "
                                       "getrennt); eine Liste ohne Kopfzeile hat zwei Felder je Zeile.");
        }
        if (fields.size() != expected) {
            return Refused(lineNumber, std::to_string(fields.size()) + (fields.size() == 1 ? " Feld" : " Felder") +
                                           " statt " + std::to_string(expected) + ", getrennt durch Tabulatoren.");
        }
        const std::string_view form = fields[0];
        const std::string_view stem = fields[1];
        const std::string_view label = lemmaList ? std::string_view{} : fields[2];
        if (stem.empty()) {
            return Refused(lineNumber, "der Eintrag ist leer.");
        }
        if (!IsWord(form)) {
            return Refused(lineNumber, "das Wort enth\xE4lt ein Zeichen, das kein Buchstabe ist.");
        }
        const std::optional<WordClass> wordClass = ClassFromLabel(label);
        if (!label.empty() && !wordClass) {
            return Refused(lineNumber, "unbekannte Wortart \x84" + std::string(label) +
                                           "\x93 (erlaubt: Sonstiges, Substantiv, Verb, Abk\xFCrzung, Adjektiv, "
                                           "Artikel).");
        }
        if (form.empty()) {
            if (label.empty()) {
                return Refused(lineNumber, "ein Eintrag ohne Wort braucht eine Wortart.");
            }
            lexicon.m_entries.insert_or_assign(std::string(stem), *wordClass);
        } else {
            lexicon.m_answers.insert_or_assign(std::string(form), Answer{std::string(stem), wordClass});
        }
    }
    LexiconParse result;
    result.lexicon = std::move(lexicon);
    return result;
}
