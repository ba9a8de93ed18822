/*
 * Finds where a row's words stand by replaying the analysis, and cuts out the text around each
 * find. OfRow runs a fresh Analysis against a host that answers from the recorded list and, as
 * settle observer, collects start offsets for the row. It then measures each word in the text
 * itself. Context works from the text and one occurrence alone, without a run.
 */
#include "core/Occurrences.h"

#include <algorithm>

#include "core/Analysis.h"
#include "core/Letters.h"
#include "core/SettleObserver.h"

namespace occurrences {

namespace {

// Gives the recorded answers back in order, shows nothing, and notes the words settled on one row.
class RerunHost final : public AnalysisHost, public SettleObserver {
public:
    RerunHost(const std::vector<Decision>& answers, int row) : m_answers(answers), m_row(row) {}

    Decision RequestDecision(const DecisionRequest& request) override {
        if (m_next < m_answers.size()) {
            Decision answer = m_answers[m_next++];
            // A recorded stop would otherwise end the replay here and lose the words after it.
            answer.stopRun = false;
            return answer;
        }
        return Decision{std::string(request.stem), request.wordClass};
    }
    void ShowMessage(std::string_view /*text*/) override {}
    void RefreshFields() override {}

    void OnWordSettled(std::size_t offset, int row) override {
        if (row == m_row) {
            m_offsets.push_back(offset);
        }
    }

    std::vector<std::size_t> m_offsets;

private:
    const std::vector<Decision>& m_answers;
    std::size_t m_next = 0;
    int m_row;
};

std::string Shown(std::string_view text) {
    std::string shown(text);
    // Replaces byte for byte, so the context keeps its length; CR LF becomes two spaces.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return shown;
}

} // namespace

std::vector<Occurrence> OfRow(std::string_view text, const std::vector<Decision>& answers, int row,
                              const Lexicon* memory) {
    if (row < 0) {
        return {};
    }
    RerunHost host(answers, row);
    Analysis analysis(host);
    analysis.SetMemory(memory);
    analysis.SetSettleObserver(&host);
    analysis.m_strAnalyse = text;
    analysis.RunAnalysis();
    std::vector<Occurrence> found;
    found.reserve(host.m_offsets.size());
    for (const std::size_t offset : host.m_offsets) {
        std::size_t end = offset;
        // The observer gets only the start, so the length is the run of letters from there.
        while (end < text.size() && letters::IsLetter(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        found.push_back({offset, end - offset});
    }
    return found;
}

ContextLine Context(std::string_view text, const Occurrence& occurrence, std::size_t width) {
    // Clamped because substr throws when its start lies past the end.
    const std::size_t start = std::min(occurrence.offset, text.size());
    const std::size_t end = std::min(start + occurrence.length, text.size());
    // Avoids unsigned wrap-around: with width 40, start 10 gives 0 and start 100 gives 60.
    const std::size_t leftStart = start > width ? start - width : 0;
    const std::size_t rightEnd = std::min(text.size(), end + width);
    return ContextLine{Shown(text.substr(leftStart, start - leftStart)), std::string(text.substr(start, end - start)),
                       Shown(text.substr(end, rightEnd - end))};
}

} // namespace occurrences
