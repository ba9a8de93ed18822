/*
 * Repeats an analysis without a user: a host stands in that replays the recorded answers one per
 * request, and the finished table is moved out. Replaying works by position, so the text, memory
 * and Wortschatz must match those of the first run.
 */
#include "core/Rerun.h"

#include <string>
#include <utility>

#include "core/Analysis.h"

namespace rerun {

namespace {

// Gives the recorded answers back in order and shows nothing.
class RerunHost final : public AnalysisHost {
public:
    RerunHost(const std::vector<Decision>& answers, AnswerObserver* observer)
        : m_answers(answers), m_observer(observer) {}

    Decision RequestDecision(const DecisionRequest& request) override {
        Decision answer =
            m_next < m_answers.size() ? m_answers[m_next++] : Decision{std::string(request.stem), request.wordClass};
        // AskAndFile() files nothing for an answer that stops the run, so the flag is cleared to
        // have this word filed too.
        answer.stopRun = false;
        if (m_observer != nullptr) {
            m_observer->OnAnswered(request, answer);
        }
        return answer;
    }
    void ShowMessage(std::string_view /*text*/) override {}
    void RefreshFields() override {}

private:
    const std::vector<Decision>& m_answers;
    AnswerObserver* m_observer;
    std::size_t m_next = 0;
};

} // namespace

VocabularyTable Run(std::string_view text, const std::vector<Decision>& answers, const LexiconLayers* memory,
                    Observers observers, const FullFormLexicon* wortschatz) {
    RerunHost host(answers, observers.answered);
    Analysis analysis(host);
    analysis.SetMemory(memory);
    analysis.SetWortschatz(wortschatz);
    analysis.SetSettleObserver(observers.settled);
    analysis.m_strAnalyse = text;
    analysis.RunAnalysis();
    // A member is not moved implicitly on return; without std::move this would ask for a copy of
    // the table.
    return std::move(analysis.m_listWords);
}

} // namespace rerun
