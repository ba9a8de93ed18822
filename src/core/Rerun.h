#pragma once

#include <string_view>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/SettleObserver.h"
#include "core/VocabularyTable.h"

class FullFormLexicon;
struct LexiconLayers;

// Running the analysis of a text again: a run is determined by its text, its answers and what it remembered, so a
// second run with the answers of the first settles every word on the same row. What a view needs of the run (the
// words of one entry, the entry of every word) is noted by an observer during the second run and kept no longer than
// the view needs it.
namespace rerun {

// Called for every decision request of the second run with the request and the answer given to it.
class AnswerObserver {
public:
    virtual ~AnswerObserver() = default;
    virtual void OnAnswered(const DecisionRequest& request, const Decision& answer) = 0;
};

// What the second run reports to, each optional.
struct Observers {
    SettleObserver* settled = nullptr;
    AnswerObserver* answered = nullptr;
};

// Analyses `text` (its last byte not a letter) again with `answers` (the answers of the first run, in the order
// given; a request beyond them keeps its proposal, and none stops the run) and `memory` (what the first run
// remembered at its start; nullptr for the plain run) and `wortschatz` (the first run's, or nullptr), telling
// `observers` of what happens. Shows nothing. Returns the run's table; its row indexes are those of the first run.
VocabularyTable Run(std::string_view text, const std::vector<Decision>& answers, const LexiconLayers* memory,
                    Observers observers, const FullFormLexicon* wortschatz = nullptr);

} // namespace rerun
