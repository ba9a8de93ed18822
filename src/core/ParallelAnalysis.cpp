#include "core/ParallelAnalysis.h"

#include <algorithm>
#include <string>

#include "core/Analysis.h"
#include "core/FormKeys.h"
#include "core/SettleRules.h"
#include "core/TextHash.h"

// One word of the walk as the rules see it: keys are ids of the form table, and a lookup is the row
// stored with the key's entry.
class ParallelAnalysis::WordLookup {
public:
    using Key = std::uint32_t;

    WordLookup(ParallelAnalysis& run, std::uint32_t form, std::size_t offset)
        : m_run(run), m_form(form), m_offset(offset) {}

    Key Word() const { return m_form; }
    Key LowerCased() const { return Entry().keys[FormTable::kLowerCased]; }
    // For a word that is lower case already, LowerCased() == Word() and both rows of keys are equal.
    Key Propose(Key of, WordClass k) const {
        const std::size_t first = of == m_form ? FormTable::kAsWritten : FormTable::kFromLowerCased;
        return Entry().keys[first + form_keys::ClassSlot(k)];
    }
    static bool IsEmpty(Key key) { return key == 0; }
    std::string_view Text(Key of) const { return m_run.m_forms.At(of).Text(); }
    int Find(Key key) const { return m_run.m_forms.RowOf(key); }
    void Count(int row) { m_run.m_analysis.CountOccurrence(row); }
    static bool SettleRemembered(bool /*sentenceStart*/, WordClass /*proposed*/) {
        return false; // a run that remembers runs the plain engine
    }
    bool Ask(Key stem, WordClass k, const ProposalReason& reason) {
        return m_run.Ask(
            DecisionRequest{Entry().Text(), Text(stem), k, m_offset, m_run.m_words, m_run.m_decisions + 1, reason});
    }

private:
    // Read only for a word that is not found as written.
    const FormTable::Entry& Entry() const { return m_run.m_forms.At(m_form); }

    ParallelAnalysis& m_run;
    std::uint32_t m_form;
    std::size_t m_offset;
};

ParallelAnalysis::ParallelAnalysis(Analysis& analysis, const EngineOptions& options)
    : m_analysis(analysis), m_text(analysis.m_strAnalyse), m_blockSize(std::max<std::size_t>(options.blockSize, 1)),
      m_chunkSize(
          std::clamp<std::size_t>(options.chunkSize, 1, std::min<std::size_t>(m_blockSize, WordRecord::kOffsetMask))),
      m_blockCount((m_text.size() + m_blockSize - 1) / m_blockSize),
      m_threads(options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency())) {
    m_blocks.resize(std::min(kBlocksAhead, m_blockCount));
    for (std::size_t block = 0; block < m_blocks.size(); ++block) {
        Prepare(block);
    }
}

ParallelAnalysis::~ParallelAnalysis() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_workReady.notify_all();
    m_workers.clear();
}

void ParallelAnalysis::Prepare(std::size_t block) {
    Block& slot = m_blocks[block % m_blocks.size()];
    const std::size_t begin = block * m_blockSize;
    const std::size_t end = std::min(m_text.size(), begin + m_blockSize);
    const std::size_t chunks = (end - begin + m_chunkSize - 1) / m_chunkSize;
    slot.chunks.resize(chunks);
    slot.done.assign(chunks, 0);
    for (std::size_t c = 0; c < chunks; ++c) {
        slot.chunks[c].begin = begin + c * m_chunkSize;
        slot.chunks[c].end = std::min(end, slot.chunks[c].begin + m_chunkSize);
    }
}

bool ParallelAnalysis::CanTake() const {
    return m_takeBlock < m_blockCount && m_takeBlock < m_walkedBlocks + m_blocks.size();
}

ChunkWords& ParallelAnalysis::Take() {
    Block& slot = m_blocks[m_takeBlock % m_blocks.size()];
    ChunkWords& chunk = slot.chunks[m_takeChunk];
    if (++m_takeChunk == slot.chunks.size()) {
        ++m_takeBlock;
        m_takeChunk = 0;
    }
    return chunk;
}

void ParallelAnalysis::Work() {
    WordCutter cutter(m_forms);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workReady.wait(lock, [this] { return m_stop || m_takeBlock >= m_blockCount || CanTake(); });
        if (m_stop || m_takeBlock >= m_blockCount) {
            return;
        }
        const std::size_t block = m_takeBlock;
        const std::size_t index = m_takeChunk;
        ChunkWords& chunk = Take();
        lock.unlock();
        cutter.Cut(m_text, chunk);
        lock.lock();
        m_blocks[block % m_blocks.size()].done[index] = 1;
        m_chunkDone.notify_one();
    }
}

bool ParallelAnalysis::Run(std::int64_t& wordCount, std::int64_t& decisionCount) {
    // Rows that are there before the run are found like those it creates.
    for (int row = 0; row < m_analysis.m_listWords.GetItemCount(); ++row) {
        FindRowAs(row, m_analysis.m_listWords.GetItemText(row, 0));
    }
    std::size_t chunkCount = 0;
    for (const Block& block : m_blocks) {
        chunkCount += block.chunks.size();
    }
    const std::size_t workers = std::min<std::size_t>(m_threads - 1, chunkCount > 0 ? chunkCount - 1 : 0);
    for (std::size_t i = 0; i < workers; ++i) {
        m_workers.emplace_back([this] { Work(); });
    }

    WordCutter cutter(m_forms);
    for (std::size_t block = 0; block < m_blockCount; ++block) {
        Block& slot = m_blocks[block % m_blocks.size()];
        for (std::size_t c = 0; c < slot.chunks.size(); ++c) {
            {
                std::unique_lock lock(m_mutex);
                while (slot.done[c] == 0) {
                    if (m_takeBlock == block && m_takeChunk == c) {
                        ChunkWords& chunk = Take(); // nobody has taken the chunk the walk needs: cut it here
                        lock.unlock();
                        cutter.Cut(m_text, chunk);
                        lock.lock();
                        slot.done[c] = 1;
                    } else {
                        m_chunkDone.wait(lock);
                    }
                }
            }
            const bool walked = WalkChunk(slot.chunks[c]);
            wordCount = m_words;
            decisionCount = m_decisions;
            if (!walked) {
                return false;
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            if (block + m_blocks.size() < m_blockCount) {
                Prepare(block + m_blocks.size());
            }
            ++m_walkedBlocks;
        }
        m_workReady.notify_all();
    }
    return true;
}

bool ParallelAnalysis::WalkChunk(const ChunkWords& chunk) {
    for (std::size_t i = 0; i < chunk.records.size(); ++i) {
        const WordRecord& record = chunk.records[i];
        ++m_words;
        const bool sentenceStart = m_sentenceStart || (record.place & WordRecord::kAfterSentenceEnd) != 0;
        m_sentenceStart = false;
        WordLookup lookup(*this, record.form, chunk.begin + (record.place & WordRecord::kOffsetMask));
        switch (settle::SettleWord(lookup, sentenceStart, (record.place & WordRecord::kFollowedByDot) != 0)) {
        case settle::Settled::Counted:
            break;
        case settle::Settled::Asked:
            ++m_decisions;
            break;
        case settle::Settled::Stopped:
            // The histogram counts the words up to this one, as the plain loop leaves it.
            for (std::size_t walked = 0; walked <= i; ++walked) {
                const std::size_t length = m_forms.At(chunk.records[walked].form).size;
                if (length < m_analysis.m_anLengths.size()) {
                    ++m_analysis.m_anLengths[length];
                }
            }
            return false;
        }
    }
    m_sentenceStart = m_sentenceStart || chunk.endsAfterSentenceEnd;
    for (std::size_t length = 0; length < chunk.lengths.size(); ++length) {
        m_analysis.m_anLengths[length] += chunk.lengths[length];
    }
    return true;
}

bool ParallelAnalysis::Ask(const DecisionRequest& request) {
    VocabularyTable& table = m_analysis.m_listWords;
    const int rowsBefore = table.GetItemCount();
    if (!m_analysis.RecordDecision(request)) {
        return false;
    }
    if (table.GetItemCount() > rowsBefore) {
        FindRowAs(rowsBefore, table.GetItemText(rowsBefore, 0)); // rows are appended: the new one is last
    }
    return true;
}

void ParallelAnalysis::FindRowAs(int row, std::string_view text) {
    if (text.empty()) {
        return; // an empty key is never found
    }
    const std::uint32_t id = m_forms.Intern(text, text_hash::Hash(text));
    if (m_forms.RowOf(id) == -1) {
        m_forms.SetRow(id, row);
    }
}
