#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "core/AnalysisHost.h"
#include "core/EngineOptions.h"
#include "core/FormTable.h"
#include "core/WordClass.h"
#include "core/WordCutter.h"

class Analysis;

// The word loop of an analysis run on many threads. The text is cut into blocks and the blocks into
// chunks; worker threads cut chunks into word records, interning every written form once and making
// its keys once, up to a few blocks ahead. The calling thread walks the records in text order and
// settles each word with the same rules as the plain loop (settle::SettleWord), over lookups that are
// array accesses; it asks the host, and so pauses the walk, wherever the rules ask. It helps cutting
// whenever the next chunk is not cut yet, so with one thread it does all the work itself.
class ParallelAnalysis {
public:
    // `analysis` must outlive this object; its text must not change while Run() runs.
    ParallelAnalysis(Analysis& analysis, const EngineOptions& options);
    ~ParallelAnalysis();
    ParallelAnalysis(const ParallelAnalysis&) = delete;
    ParallelAnalysis& operator=(const ParallelAnalysis&) = delete;

    // Settles every word of analysis.m_strAnalyse on analysis.m_listWords, asking analysis' host, adds
    // the word lengths to analysis.m_anLengths and the words and decisions to the counts. Returns false
    // when the host stopped the run (the counts then stand where it stopped). Call once.
    bool Run(std::int64_t& wordCount, std::int64_t& decisionCount);

private:
    class WordLookup;
    // The blocks being cut or walked; block b uses m_blocks[b % size].
    struct Block {
        std::vector<ChunkWords> chunks;
        std::vector<char> done; // per chunk: cut, ready to walk
    };
    static constexpr std::size_t kBlocksAhead = 3;

    void Prepare(std::size_t block);
    bool CanTake() const;
    ChunkWords& Take();
    void Work();
    bool WalkChunk(const ChunkWords& chunk);
    bool Ask(const DecisionRequest& request);
    // Makes `row` the row found for `text`, unless an earlier row has that text.
    void FindRowAs(int row, std::string_view text);

    Analysis& m_analysis;
    std::string_view m_text;
    std::size_t m_blockSize;
    std::size_t m_chunkSize;
    std::size_t m_blockCount;
    unsigned m_threads;
    FormTable m_forms;
    std::vector<Block> m_blocks;
    bool m_sentenceStart = true;
    std::int64_t m_words = 0;     // words walked so far
    std::int64_t m_decisions = 0; // requests made so far

    // Under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_workReady; // a chunk can be taken, or the run stops
    std::condition_variable m_chunkDone; // a chunk was cut
    std::size_t m_takeBlock = 0;         // the next chunk to cut: block and chunk within it
    std::size_t m_takeChunk = 0;
    std::size_t m_walkedBlocks = 0;
    bool m_stop = false;

    std::vector<std::jthread> m_workers; // last: they stop and are joined before the rest goes
};
