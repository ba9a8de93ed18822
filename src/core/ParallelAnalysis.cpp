#include "core/ParallelAnalysis.h"

#include <algorithm>
#include <string>

#include "core/Analysis.h"
#include "core/FormKeys.h"
#include "core/SettleRules.h"

// One word of the walk as the rules see it: keys are ids of the form table, and a lookup is the row
// stored with the key's entry.
class ParallelAnalysis::WordLookup {
public:
    using Key = std::uint32_t;

    WordLookup(ParallelAnalysis& run, std::uint32_t form, std::size_t offset)
        : m_run(run), m_form(form), m_offset(offset) {}

    Key Word() const { return m_form; }
    Key LowerCased() const { return KeyOf(FormTable::kLowerCased); }
    // For a word that is lower case already, LowerCased() == Word() and both rows of keys are equal.
    Key Propose(Key of, WordClass k) const {
        const std::size_t first = of == m_form ? FormTable::kAsWritten : FormTable::kFromLowerCased;
        return KeyOf(first + form_keys::ClassSlot(k));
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
    Key KeyOf(std::size_t slot) const { return form_keys::KeyOf(m_run.m_forms, m_form, slot, m_run.m_keyBuffer); }

    ParallelAnalysis& m_run;
    std::uint32_t m_form;
    std::size_t m_offset;
};

ParallelAnalysis::ParallelAnalysis(Analysis& analysis, const EngineOptions& options)
    : m_analysis(analysis), m_text(analysis.m_strAnalyse), m_blockSize(std::max<std::size_t>(options.blockSize, 1)),
      m_chunkSize(
          std::clamp<std::size_t>(options.chunkSize, 1, std::min<std::size_t>(m_blockSize, WordRecord::kOffsetMask))),
      m_chunksPerBlock((m_blockSize + m_chunkSize - 1) / m_chunkSize), m_threads(options.Threads()) {
    // Every block but the last has m_chunksPerBlock chunks; the last chunk of a block may be short.
    m_chunkCount = 0;
    if (!m_text.empty()) {
        const std::size_t lastBlock = (m_text.size() - 1) / m_blockSize;
        const std::size_t lastBlockSize = m_text.size() - lastBlock * m_blockSize;
        m_chunkCount =
            static_cast<std::uint32_t>(lastBlock * m_chunksPerBlock + (lastBlockSize + m_chunkSize - 1) / m_chunkSize);
    }
    const std::size_t slots =
        std::max<std::size_t>(1, std::min<std::size_t>(m_chunkCount, kBlocksAhead * m_chunksPerBlock));
    m_slots.resize(slots);
    m_cut = std::make_unique<std::atomic<std::uint32_t>[]>(slots);
}

ParallelAnalysis::~ParallelAnalysis() {
    m_walked.fetch_or(kStopped);
    m_walked.notify_all();
    m_workers.clear();
}

void ParallelAnalysis::Cut(WordCutter& cutter, std::uint32_t chunk) {
    ChunkWords& words = Slot(chunk);
    const std::size_t block = chunk / m_chunksPerBlock;
    const std::size_t blockEnd = std::min(m_text.size(), (block + 1) * m_blockSize);
    words.begin = block * m_blockSize + (chunk % m_chunksPerBlock) * m_chunkSize;
    words.end = std::min(blockEnd, words.begin + m_chunkSize);
    cutter.Cut(m_text, words);
    std::atomic<std::uint32_t>& cut = m_cut[chunk % m_slots.size()];
    cut.store(chunk + 1, std::memory_order_release);
    cut.notify_one();
}

void ParallelAnalysis::Work() {
    WordCutter cutter(m_forms, true); // the keys are made here, in parallel, not in the walk
    for (;;) {
        const std::uint32_t chunk = m_nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= m_chunkCount) {
            return;
        }
        // Wait until the walk has freed the chunk's slot.
        std::uint32_t walked = m_walked.load(std::memory_order_acquire);
        while ((walked & kStopped) == 0 && chunk >= walked + m_slots.size()) {
            m_walked.wait(walked, std::memory_order_acquire);
            walked = m_walked.load(std::memory_order_acquire);
        }
        if ((walked & kStopped) != 0) {
            return;
        }
        Cut(cutter, chunk);
    }
}

bool ParallelAnalysis::Run(std::int64_t& wordCount, std::int64_t& decisionCount) {
    // Rows that are there before the run are found like those it creates.
    for (int row = 0; row < m_analysis.m_listWords.GetItemCount(); ++row) {
        FindRowAs(row, m_analysis.m_listWords.GetItemText(row, 0));
    }
    const std::size_t workers = std::min<std::size_t>(m_threads - 1, m_chunkCount > 0 ? m_chunkCount - 1 : 0);
    for (std::size_t i = 0; i < workers; ++i) {
        m_workers.emplace_back([this] { Work(); });
    }

    WordCutter cutter(m_forms, false); // alone: the walk makes only the keys the rules ask for
    for (std::uint32_t chunk = 0; chunk < m_chunkCount; ++chunk) {
        if (workers == 0) {
            Cut(cutter, m_nextChunk.fetch_add(1, std::memory_order_relaxed)); // alone: the next chunk is this one
        }
        std::atomic<std::uint32_t>& cut = m_cut[chunk % m_slots.size()];
        for (std::uint32_t seen = cut.load(std::memory_order_acquire); seen != chunk + 1;
             seen = cut.load(std::memory_order_acquire)) {
            cut.wait(seen, std::memory_order_acquire);
        }
        const bool walked = WalkChunk(Slot(chunk));
        wordCount = m_words;
        decisionCount = m_decisions;
        if (!walked) {
            return false;
        }
        const std::uint32_t freed = m_walked.fetch_add(1, std::memory_order_release) + 1;
        if (freed % m_chunksPerBlock == 0 || freed == m_chunkCount) {
            m_walked.notify_all(); // waiting workers go on a block at a time
        }
    }
    return true;
}

bool ParallelAnalysis::WalkChunk(const ChunkWords& chunk) {
    // The walk waits on memory: the rows of the words a little ahead are fetched while this one is settled.
    constexpr std::size_t kRowsAhead = 16;
    const std::size_t count = chunk.records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kRowsAhead < count) {
            m_forms.PrefetchRow(chunk.records[i + kRowsAhead].form);
        }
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
    const std::uint32_t id = m_forms.Intern(text);
    if (m_forms.RowOf(id) == -1) {
        m_forms.SetRow(id, row);
    }
}
