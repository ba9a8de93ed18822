#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/AnalysisHost.h"
#include "core/EngineOptions.h"
#include "core/RunRecord.h"
#include "core/SettleObserver.h"
#include "core/VocabularyTable.h"
#include "core/WordClass.h"

// One analysis of a text: cuts it into words, settles every word against the vocabulary table
// (found, or filed after asking the host), and leaves the figures, the length histogram and the
// decision summary behind. It keeps the run's record (RunRecord: the members the statistics window
// shows) and chooses the engine that fills it; it reaches its host only through AnalysisHost.
class Analysis : public RunRecord {
public:
    // `host` must outlive this object. `search` chooses how the table finds entries (see VocabularyTable).
    explicit Analysis(AnalysisHost& host, VocabularyTable::Search search = VocabularyTable::Search::Hashed)
        : RunRecord(host, search) {}
    virtual ~Analysis() = default;
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    // Chooses the engine of the next RunAnalysis() (see EngineOptions); they differ in speed only.
    void SetEngine(const EngineOptions& options) { m_engine = options; }
    // True when RunAnalysis() runs the parallel engine: when it is chosen (or, by default, for a text of
    // EngineOptions::kParallelFrom bytes or more on EngineOptions::kLeastParallelThreads threads or more),
    // unless the run remembers (SetMemory) or
    // tells an observer (SetSettleObserver), for every text small enough for the parallel engine's 32-bit ids.
    bool UsesParallelEngine() const { return UsesParallelEngine(m_engine); }

    // Walks m_strAnalyse once and fills m_listWords, m_anLengths, m_strSummary and the figures; asks
    // the host for every word it cannot place, shows the summary and then refreshes the host's fields.
    // Expects an empty table and a text whose last byte is not a letter (the caller appends "\n").
    // Returns true; false when the host stopped the run with an answer (Decision::stopRun): the run then
    // ends at that request, shows no summary, refreshes nothing and leaves the members half filled.
    bool RunAnalysis();

    // The number of words in `text` (maximal runs of letters): what RunAnalysis counts as the text length,
    // by a plain pass without settling anything.
    static std::int64_t CountWords(std::string_view text);

    // Observing: while `observer` is set (it must outlive the run), the run tells it of every word it
    // settles, in text order, with the row the word went to. nullptr (the default) tells nobody.
    void SetSettleObserver(SettleObserver* observer) { m_observer = observer; }

    // The stem proposal for `word` as a member of `wordClass` (see stem::ProposeStem).
    static std::string ProposeStem(std::string_view word, WordClass wordClass);

private:
    bool UsesParallelEngine(const EngineOptions& engine) const;

    EngineOptions m_engine;
    SettleObserver* m_observer = nullptr;
};
