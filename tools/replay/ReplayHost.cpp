#include "replay/ReplayHost.h"

#include <array>
#include <cstdio>

#include "codepage/Windows1252Utf8.h"

namespace replay {
namespace {

// Why an answer's stem has no Windows-1252 bytes, naming the character the code page lacks as U+XXXX.
std::string StemProblem(const windows1252::FromUtf8Result& stem) {
    if (stem.failure == windows1252::FromUtf8Result::Failure::InvalidUtf8) {
        return "not valid UTF-8";
    }
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(stem.unmappable));
    const char* what = stem.unmappable == 0xFEFF ? " (a byte-order mark)" : "";
    return "the character " + std::string(code.data()) + what + " has no Windows-1252 byte";
}

} // namespace

std::optional<std::vector<ScriptedAnswer>> ParseAnswers(std::string_view content, std::string& error) {
    std::vector<ScriptedAnswer> answers;
    std::size_t lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        const std::size_t lineEnd = content.find('\n');
        const std::string_view line = content.substr(0, lineEnd);
        content.remove_prefix(lineEnd == std::string_view::npos ? content.size() : lineEnd + 1);

        if (line == "=") {
            answers.push_back(ScriptedAnswer{});
            continue;
        }
        const std::size_t tab = line.rfind('\t');
        const std::string_view code = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
        if (code.size() != 1 || code[0] < '0' || code[0] > '5') {
            error = "line " + std::to_string(lineNumber) + ": expected \"stem<TAB>class code 0-5\" or \"=\"";
            return std::nullopt;
        }
        windows1252::FromUtf8Result stem = windows1252::FromUtf8(line.substr(0, tab));
        if (stem.failure != windows1252::FromUtf8Result::Failure::None) {
            error = "line " + std::to_string(lineNumber) + ": " + StemProblem(stem);
            return std::nullopt;
        }
        answers.push_back(ScriptedAnswer{false, std::move(stem.bytes), WordClassFromCode(code[0] - '0')});
    }
    return answers;
}

std::string EscapeField(std::string_view bytes) {
    const std::string utf8 = windows1252::ToUtf8(bytes);
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

ReplayHost::ReplayHost(std::vector<ScriptedAnswer> answers, std::FILE* out)
    : m_answers(std::move(answers)), m_out(out) {}

Decision ReplayHost::RequestDecision(const DecisionRequest& request) {
    const std::string_view stem = request.stem;
    const WordClass wordClass = request.wordClass;
    const std::string code = std::to_string(WordClassCode(wordClass));
    WriteLine({"ask", request.word, stem, code});
    Decision given{std::string(stem), wordClass};
    if (m_nextAnswer < m_answers.size()) {
        const ScriptedAnswer& answer = m_answers[m_nextAnswer++];
        if (!answer.keepsProposal) {
            given = Decision{answer.stem, answer.wordClass};
        }
    }
    m_given.push_back(given);
    return given;
}

void ReplayHost::ShowMessage(std::string_view text) {
    WriteLine({"message", text});
}

void ReplayHost::WriteLine(std::initializer_list<std::string_view> fields) {
    m_line.clear();
    for (const std::string_view field : fields) {
        if (!m_line.empty()) {
            m_line += '\t';
        }
        m_line += EscapeField(field);
    }
    m_line += '\n';
    std::fwrite(m_line.data(), 1, m_line.size(), m_out);
}

} // namespace replay
