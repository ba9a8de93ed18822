#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/WordClass.h"

namespace replay {

// One scripted answer to a decision request; `keepsProposal` answers with the proposal unchanged.
struct ScriptedAnswer {
    bool keepsProposal = true;
    std::string stem; // Windows-1252
    WordClass wordClass = WordClass::Sonstiges;
};

// Parses an answers file: one answer per line, "stem<TAB>class code" in UTF-8 (split at the last TAB,
// the code one digit 0-5) or exactly "=". Lines end at a line feed; a carriage return belongs to the
// line. On a malformed line (a stem that is not valid UTF-8 or holds a character Windows-1252 lacks
// included) returns std::nullopt and sets `error` to a message naming the line and the character.
std::optional<std::vector<ScriptedAnswer>> ParseAnswers(std::string_view content, std::string& error);

// The text escaped for one output field: Windows-1252 converted to UTF-8, then "\" as "\\", line feed
// as "\n", carriage return as "\r" and TAB as "\t".
std::string EscapeField(std::string_view bytes);

// The same appended to `out`, in one pass and without a string of its own.
void AppendEscaped(std::string& out, std::string_view bytes);

// A host that answers decision requests from a script and writes every request and message as a
// line to `out`. `out` must stay open for the host's lifetime. With `keepsGiven` it keeps every answer
// it gives (see Given()).
class ReplayHost final : public AnalysisHost {
public:
    ReplayHost(std::vector<ScriptedAnswer> answers, std::FILE* out, bool keepsGiven = false);
    ~ReplayHost() override; // writes what is still gathered (see Flush)
    ReplayHost(const ReplayHost&) = delete;
    ReplayHost& operator=(const ReplayHost&) = delete;

    Decision RequestDecision(const DecisionRequest& request) override;
    void ShowMessage(std::string_view text) override;
    void RefreshFields() override {}

    // Writes the TAB-separated `fields`, escaped, as one line. Lines are gathered and handed to `out` in
    // blocks, the rest by Flush().
    void WriteLine(std::initializer_list<std::string_view> fields);
    // Appends to `out` the line that WriteLine writes for `fields`, for lines made on other threads.
    static void AppendLine(std::string& out, std::initializer_list<std::string_view> fields);
    // Writes `lines`, made by AppendLine, after the lines written so far.
    void WriteLines(std::string_view lines);
    // Hands every line gathered so far to `out`; false when `out` took fewer bytes.
    bool Flush();

    // Every answer given so far, in order, kept proposals included: what a rerun of the same text needs.
    // Empty unless the host keeps them.
    const std::vector<Decision>& Given() const { return m_given; }

private:
    // Lines are gathered and written in blocks: a call of the stream per line costs more than the line.
    static constexpr std::size_t kBlock = std::size_t{64} << 10;
    // Flushes once a block is gathered.
    void FlushFullBlock();

    std::vector<ScriptedAnswer> m_answers;
    bool m_keepsGiven;
    std::vector<Decision> m_given;
    std::size_t m_nextAnswer = 0;
    std::FILE* m_out;
    std::string m_pending; // lines not yet handed to m_out
};

} // namespace replay
