#include "replay/ReplayHost.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "codepage/Windows1252Table.h"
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

namespace {

// The letter that follows the backslash in the escape of `c`, or 0 when `c` stands for itself.
constexpr char EscapeLetter(char c) {
    switch (c) {
    case '\\':
        return '\\';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

// What each byte of a field becomes in the output: its escape, or its UTF-8 form.
constexpr std::array<codepage::Utf8Bytes, 256> MakeWrittenTable() {
    std::array<codepage::Utf8Bytes, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char letter = EscapeLetter(static_cast<char>(byte));
        table[byte] = letter != 0 ? codepage::Utf8Bytes{{'\\', letter}, 2}
                                  : codepage::ToUtf8Bytes(static_cast<unsigned char>(byte));
    }
    return table;
}

constexpr std::array<codepage::Utf8Bytes, 256> kWritten = MakeWrittenTable();

// Fields are escaped in pieces of this many bytes at most, each into room made for the most it can become.
constexpr std::size_t kEscapedPiece = std::size_t{16} << 10;

// Every byte becomes at most three; the copy of a last byte's table entry writes four.
std::size_t MostEscaped(std::size_t bytes) {
    return 3 * bytes + 1;
}

// Writes `bytes` escaped at `next`, which has room for MostEscaped(bytes.size()) bytes, and returns the end
// of what was written: each byte's output is copied whole from the table.
char* EscapeInto(char* next, std::string_view bytes) {
    for (const char c : bytes) {
        const codepage::Utf8Bytes& w = kWritten[static_cast<unsigned char>(c)];
        std::memcpy(next, w.bytes.data(), 4);
        next += w.size;
    }
    return next;
}

// Appends the line of `fields` to `out`, each field escaped a piece at a time, `afterPiece` called after
// every piece.
template <typename AfterPiece>
void AppendInPieces(std::string& out, std::initializer_list<std::string_view> fields, AfterPiece afterPiece) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            out += '\t';
        }
        first = false;
        for (std::size_t at = 0; at < field.size(); at += kEscapedPiece) {
            AppendEscaped(out, field.substr(at, kEscapedPiece));
            afterPiece();
        }
    }
    out += '\n';
}

} // namespace

void AppendEscaped(std::string& out, std::string_view bytes) {
    // Room for the most a piece can become is made first, and the string is cut to what was written. The
    // room is made a piece at a time, so that a long field (a message) does not ask for three times its size.
    for (std::size_t at = 0; at < bytes.size(); at += kEscapedPiece) {
        const std::string_view piece = bytes.substr(at, kEscapedPiece);
        const std::size_t start = out.size();
        out.resize(start + MostEscaped(piece.size()));
        out.resize(static_cast<std::size_t>(EscapeInto(out.data() + start, piece) - out.data()));
    }
}

std::string EscapeField(std::string_view bytes) {
    std::string escaped;
    AppendEscaped(escaped, bytes);
    return escaped;
}

ReplayHost::ReplayHost(std::vector<ScriptedAnswer> answers, std::FILE* out, bool keepsGiven)
    : m_answers(std::move(answers)), m_keepsGiven(keepsGiven), m_out(out) {}

Decision ReplayHost::RequestDecision(const DecisionRequest& request) {
    std::array<char, 12> code{};
    const std::to_chars_result written =
        std::to_chars(code.data(), code.data() + code.size(), WordClassCode(request.wordClass));
    WriteLine({"ask", request.word, request.stem, std::string_view(code.data(), written.ptr)});
    const ScriptedAnswer* answer = m_nextAnswer < m_answers.size() ? &m_answers[m_nextAnswer++] : nullptr;
    Decision given = answer != nullptr && !answer->keepsProposal
                         ? Decision{answer->stem, answer->wordClass}
                         : Decision{std::string(request.stem), request.wordClass};
    if (m_keepsGiven) {
        m_given.push_back(given);
    }
    return given;
}

void ReplayHost::ShowMessage(std::string_view text) {
    WriteLine({"message", text});
}

ReplayHost::~ReplayHost() {
    Flush();
}

void ReplayHost::AppendLine(std::string& out, std::initializer_list<std::string_view> fields) {
    // A line of short fields (as most are) gets its room made once, for all of them.
    std::size_t most = 1; // the line's end
    for (const std::string_view field : fields) {
        most += MostEscaped(field.size()) + 1;
    }
    if (most <= kEscapedPiece) {
        const std::size_t start = out.size();
        out.resize(start + most);
        char* next = out.data() + start;
        bool first = true;
        for (const std::string_view field : fields) {
            if (!first) {
                *next++ = '\t';
            }
            first = false;
            next = EscapeInto(next, field);
        }
        *next++ = '\n';
        out.resize(static_cast<std::size_t>(next - out.data()));
        return;
    }
    AppendInPieces(out, fields, [] {});
}

void ReplayHost::WriteLine(std::initializer_list<std::string_view> fields) {
    std::size_t bytes = 0;
    for (const std::string_view field : fields) {
        bytes += field.size();
    }
    if (bytes <= kBlock) {
        AppendLine(m_pending, fields);
        FlushFullBlock();
        return;
    }
    // A long line (the summary of a text of distinct words) is handed on a piece at a time as it is
    // escaped, so that it never stands in memory a second time.
    AppendInPieces(m_pending, fields, [this] { FlushFullBlock(); });
    FlushFullBlock();
}

void ReplayHost::WriteLines(std::string_view lines) {
    m_pending += lines;
    FlushFullBlock();
}

void ReplayHost::FlushFullBlock() {
    if (m_pending.size() >= kBlock) {
        Flush();
    }
}

bool ReplayHost::Flush() {
    const bool written = std::fwrite(m_pending.data(), 1, m_pending.size(), m_out) == m_pending.size();
    m_pending.clear();
    // Lines written by WriteLines may grow the buffer far beyond a block; that memory goes back at once.
    if (m_pending.capacity() > 2 * kBlock) {
        std::string().swap(m_pending);
    }
    return written;
}

} // namespace replay
