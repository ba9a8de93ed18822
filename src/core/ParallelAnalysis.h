#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/ChunkHandOver.h"
#include "core/EngineOptions.h"
#include "core/FormTable.h"
#include "core/RowCounts.h"
#include "core/RunRecord.h"
#include "core/SettleRules.h"
#include "core/WordClass.h"
#include "core/WordCutter.h"
#include "core/WordEngine.h"

// The word loop of an analysis run on many threads. The text is cut into blocks and the blocks into
// chunks; worker threads take the chunks in turn and cut them into words, interning every written form
// once, up to a few blocks ahead of the walk. A word that is sure to be found on a row, whatever the
// walk does before it, is counted as it is cut (see WordCutter), and the worker adds those counts to
// counts per row shared by all threads; the other words become records. The calling thread walks the
// records in text order and settles each with the same rules as the plain loop (settle::SettleWord),
// over lookups that are array accesses (a form's keys, its lower-cased form and stem proposals, are
// made once, when the rules first ask for them); it asks the host, and so pauses the walk, wherever the
// rules ask. After each chunk it moves the counts of the forms that have become entries meanwhile to
// the rows the rules find them on, and at the end it adds the shared counts to the table. The walk never
// waits for a worker: it cuts the chunk it needs itself when no worker has finished cutting it (on one
// thread, every chunk), so a worker that the machine does not run for a while costs no more than its
// share of the cutting.
class ParallelAnalysis final : public WordEngine {
public:
    // `record` must outlive this object; its text must not change while Run() runs.
    ParallelAnalysis(RunRecord& record, const EngineOptions& options);
    ~ParallelAnalysis() override;
    ParallelAnalysis(const ParallelAnalysis&) = delete;
    ParallelAnalysis& operator=(const ParallelAnalysis&) = delete;

    bool Run(std::int64_t& wordCount, std::int64_t& decisionCount) override;

private:
    class WordLookup;
    // The chunks are numbered in text order; the workers cut them into m_buffers, up to kBlocksAhead
    // blocks ahead of the walk.
    static constexpr std::size_t kBlocksAhead = 3;

    // Sets the bounds of chunk `chunk` in `words` and returns `words`.
    ChunkWords& Place(std::uint32_t chunk, ChunkWords& words) const;
    // On a worker: cuts the chunks taken from m_handOver into their buffers and adds their words counted
    // ahead, unless the walk has taken the chunk over meanwhile.
    void Work();
    // Settles one word that the walk settles, of the chunk being walked: false when the host stopped the
    // run (the rows and the histogram then stand as the plain loop leaves them).
    bool Take(const ChunkWords& chunk, const WordRecord& record);
    // Settles the words of `chunk` that the walk settles, in text order: false when the host stopped the run.
    bool WalkChunk(const ChunkWords& chunk);
    // Ends the walk of `chunk`: adds its lengths to the histogram and the words counted ahead to their rows
    // (`cutAhead`: a worker cut it and added them to m_rowCounts, so only those on the wrong row move).
    void FinishChunk(const ChunkWords& chunk, bool cutAhead);
    // Adds the words `counted` ahead in `chunk` (all of chunk.counted, or some) to their rows.
    void AddCountedAhead(const ChunkWords& chunk, const std::vector<CountedAhead>& counted);
    // On a worker, once `chunk` is cut: adds its words counted ahead to m_rowCounts, on the rows they are
    // found on if the walk makes no row before it reaches them.
    void AddCountedAheadEarly(const ChunkWords& chunk);
    // On the walk, once `chunk` is walked: corrects what AddCountedAheadEarly added for it for forms that
    // are entries now.
    void CorrectCountedAheadEarly(const ChunkWords& chunk);
    // Takes back what AddCountedAheadEarly added for `counted`.
    void TakeBackCountedAheadEarly(const std::vector<CountedAhead>& counted);
    // The row AddCountedAheadEarly counts a word of `counted` on.
    int EarlyRow(const CountedAhead& counted) const;
    // Stops and joins the workers, then moves m_rowCounts into the table. `walking` is the chunk being
    // walked when the run was stopped there, or m_chunkCount: what was added for it and the chunks
    // after it is taken back.
    void EndWork(std::uint32_t walking);
    // The row a word of `form` counted ahead is found on when it is word number `wordNumber`.
    int RowCountedAhead(std::uint32_t form, std::uint32_t wordNumber) const;
    // The row a word of `form` counted by form is found on while the form is no entry.
    int FoundRow(std::uint32_t form) const;
    // After the host stopped the run at word `stop` of `chunk` (counted from 0): counts the chunk's words
    // before it that were counted ahead one by one, each on the row it is found on at its place, and
    // adds the lengths of the words up to it to the histogram.
    void RecountBefore(const ChunkWords& chunk, std::uint32_t stop);
    // Adds the lengths of the words of `chunk` to the histogram.
    void AddLengths(const ChunkWords& chunk);
    // Stops the workers and waits for them.
    void StopWorkers();
    // The decision request of a word the rules proposed `stem` (a form id) for.
    bool Ask(const DecisionRequest& request, std::uint32_t stem);
    // Makes `row` the row found for `text` (or the text of form id `id`), unless an earlier row has that text.
    void FindRowAs(int row, std::string_view text);
    void FindRowAs(int row, std::uint32_t id);

    RunRecord& m_analysis;
    const settle::Rules& m_rules;
    std::string_view m_text;
    std::size_t m_blockSize;
    std::size_t m_chunkSize;
    std::size_t m_chunksPerBlock;
    unsigned m_threads;
    FormTable m_forms;
    std::uint32_t m_chunkCount;
    std::uint32_t m_workerCount;
    ChunkHandOver m_handOver;          // which chunks are cut into which of m_buffers, and which walked
    alignas(64) RowCounts m_rowCounts; // words counted ahead by the workers, by row
    // A bit for every id with a row: the walk tells them apart without reading their entries.
    std::vector<std::uint64_t> m_isEntry;
    bool IsEntry(std::uint32_t id) const {
        return id / 64 < m_isEntry.size() && (m_isEntry[id / 64] >> (id % 64) & 1) != 0;
    }
    std::string m_keyBuffer; // for making keys in the walk
    bool m_sentenceStart = true;
    std::uint32_t m_firstWord = 0; // the words before the chunk being walked
    std::uint32_t m_walking = 0;   // the chunk being walked
    std::int64_t m_words = 0;      // words walked so far
    std::int64_t m_decisions = 0;  // requests made so far

    std::vector<ChunkWords> m_buffers;
    ChunkWords m_ownChunk; // a chunk the walk cuts itself

    std::vector<std::jthread> m_workers; // last: they stop and are joined before the rest goes
};
