#include "core/ParallelAnalysis.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "core/FormLookup.h"
#include "core/SettleRules.h"
#include "core/TextHash.h"

// One word of the walk as the rules see it: keys are ids of the form table, and a lookup is the row
// stored with the key's entry.
class ParallelAnalysis::WordLookup : public FormLookup {
public:
    WordLookup(ParallelAnalysis& run, std::uint32_t form, std::size_t offset)
        : FormLookup(run.m_forms, form, run.m_keyBuffer), m_run(run), m_offset(offset) {}

    void Count(int row) { m_run.m_analysis.CountOccurrence(row); }
    static bool SettleRemembered(bool /*sentenceStart*/, WordClass /*proposed*/) {
        return false; // a run that remembers runs the plain engine
    }
    bool Ask(Key stem, WordClass k, const ProposalReason& reason) {
        return m_run.Ask(
            DecisionRequest{Text(Word()), Text(stem), k, m_offset, m_run.m_words, m_run.m_decisions + 1, reason}, stem);
    }

private:
    ParallelAnalysis& m_run;
    std::size_t m_offset;
};

namespace {

// The forms and keys a text of `textSize` bytes is likely to intern: about one for every 128 bytes (a
// book of ten MB holds some 95,000), up to 128 Ki.
std::size_t ExpectedTexts(std::size_t textSize) {
    constexpr std::size_t kMost = std::size_t{1} << 17;
    return std::min(textSize / 128, kMost);
}

// The chunks of a text of `textSize` bytes: every block but the last has `chunksPerBlock` chunks; the
// last chunk of a block may be short.
std::uint32_t CountChunks(std::size_t textSize, std::size_t blockSize, std::size_t chunkSize) {
    if (textSize == 0) {
        return 0;
    }
    const std::size_t chunksPerBlock = (blockSize + chunkSize - 1) / chunkSize;
    const std::size_t lastBlock = (textSize - 1) / blockSize;
    const std::size_t lastBlockSize = textSize - lastBlock * blockSize;
    return static_cast<std::uint32_t>(lastBlock * chunksPerBlock + (lastBlockSize + chunkSize - 1) / chunkSize);
}

// The chunks cut ahead of the walk at most: kBlocksAhead blocks' worth, or every chunk of a shorter text.
std::uint32_t WindowSize(std::uint32_t chunkCount, std::size_t chunksPerBlock, std::size_t blocksAhead) {
    return static_cast<std::uint32_t>(
        std::max<std::size_t>(1, std::min<std::size_t>(chunkCount, blocksAhead * chunksPerBlock)));
}

// The worker threads beside the walk: one for every two blocks at most, since on a shorter text more of
// them only wait for the walk, and crowd the memory it works in.
std::uint32_t WorkerCount(unsigned threads, std::uint32_t chunkCount, std::size_t chunksPerBlock) {
    constexpr std::size_t kBlocksPerWorker = 2;
    const std::size_t blocks = (chunkCount + chunksPerBlock - 1) / chunksPerBlock;
    return static_cast<std::uint32_t>(
        std::min<std::size_t>({std::size_t{threads} - 1, chunkCount > 0 ? chunkCount - 1 : 0,
                               std::max<std::size_t>(1, blocks / kBlocksPerWorker)}));
}

} // namespace

ParallelAnalysis::ParallelAnalysis(RunRecord& record, const EngineOptions& options)
    : m_analysis(record), m_rules(options.rules != nullptr ? *options.rules : settle::kRules),
      m_text(record.m_strAnalyse), m_blockSize(std::max<std::size_t>(options.blockSize, 1)),
      m_chunkSize(
          std::clamp<std::size_t>(options.chunkSize, 1, std::min<std::size_t>(m_blockSize, WordRecord::kOffsetMask))),
      m_chunksPerBlock((m_blockSize + m_chunkSize - 1) / m_chunkSize), m_threads(options.Threads()),
      m_forms(ExpectedTexts(m_text.size())), m_chunkCount(CountChunks(m_text.size(), m_blockSize, m_chunkSize)),
      m_workerCount(WorkerCount(m_threads, m_chunkCount, m_chunksPerBlock)),
      m_handOver(m_chunkCount, WindowSize(m_chunkCount, m_chunksPerBlock, kBlocksAhead),
                 static_cast<std::uint32_t>(m_chunksPerBlock), m_workerCount),
      m_buffers(m_handOver.BufferCount()) {}

ParallelAnalysis::~ParallelAnalysis() {
    StopWorkers();
}

void ParallelAnalysis::StopWorkers() {
    m_handOver.Stop();
    m_workers.clear();
}

ChunkWords& ParallelAnalysis::Place(std::uint32_t chunk, ChunkWords& words) const {
    const std::size_t block = chunk / m_chunksPerBlock;
    const std::size_t blockEnd = std::min(m_text.size(), (block + 1) * m_blockSize);
    words.begin = block * m_blockSize + (chunk % m_chunksPerBlock) * m_chunkSize;
    words.end = std::min(blockEnd, words.begin + m_chunkSize);
    return words;
}

void ParallelAnalysis::Work() {
    WordCutter cutter(m_forms, m_rules);
    while (const std::optional<ChunkHandOver::Taken> taken = m_handOver.TakeToCut()) {
        ChunkWords& words = Place(taken->chunk, m_buffers[taken->buffer]);
        cutter.Cut(m_text, words);
        if (m_handOver.MarkCut(*taken)) {
            AddCountedAheadEarly(words);
            m_handOver.Release(*taken);
        }
    }
}

bool ParallelAnalysis::Run(std::int64_t& wordCount, std::int64_t& decisionCount) {
    // Rows that are there before the run are found like those it creates.
    for (int row = 0; row < m_analysis.m_listWords.GetItemCount(); ++row) {
        FindRowAs(row, m_analysis.m_listWords.EntryText(row));
    }
    for (std::uint32_t i = 0; i < m_workerCount; ++i) {
        m_workers.emplace_back([this] { Work(); });
    }

    WordCutter cutter(m_forms, m_rules);
    for (std::uint32_t chunk = 0; chunk < m_chunkCount; ++chunk) {
        m_firstWord = static_cast<std::uint32_t>(m_words);
        m_walking = chunk;
        // A chunk a worker cut has its words counted ahead added to m_rowCounts already; one the walk cuts
        // itself has them added to the table when it is walked.
        const std::optional<std::uint32_t> buffer = m_handOver.TakeForWalk(chunk);
        const bool cutAhead = buffer.has_value();
        if (!cutAhead) {
            cutter.Cut(m_text, Place(chunk, m_ownChunk));
        }
        const ChunkWords& words = cutAhead ? m_buffers[*buffer] : m_ownChunk;
        const bool walked = WalkChunk(words);
        wordCount = m_words;
        decisionCount = m_decisions;
        if (!walked) {
            return false;
        }
        FinishChunk(words, cutAhead);
        wordCount = m_words;
        m_handOver.MarkWalked();
    }
    EndWork(m_chunkCount);
    return true;
}

bool ParallelAnalysis::WalkChunk(const ChunkWords& chunk) {
    // Settling a word waits on its form's entry: those of the words a little ahead are fetched meanwhile.
    constexpr std::size_t kEntriesAhead = 8;
    const std::vector<WordRecord>& records = chunk.records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + kEntriesAhead < records.size()) {
            m_forms.PrefetchEntry(records[i + kEntriesAhead].form);
        }
        if (!Take(chunk, records[i])) {
            return false;
        }
    }
    return true;
}

void ParallelAnalysis::EndWork(std::uint32_t walking) {
    StopWorkers();
    for (std::uint32_t chunk = walking; chunk < m_chunkCount && chunk < walking + m_buffers.size(); ++chunk) {
        if (const std::optional<std::uint32_t> buffer = m_handOver.CutBuffer(chunk)) {
            TakeBackCountedAheadEarly(m_buffers[*buffer].counted);
        }
    }
    VocabularyTable& table = m_analysis.m_listWords;
    for (int row = 0; row < table.GetItemCount(); ++row) {
        if (const std::uint32_t count = m_rowCounts.Take(row)) {
            table.CountItem(row, count);
        }
    }
}

bool ParallelAnalysis::Take(const ChunkWords& chunk, const WordRecord& record) {
    m_words = m_firstWord + record.index + 1;
    const bool sentenceStart =
        (record.place & WordRecord::kAfterSentenceEnd) != 0 || (record.index == 0 && m_sentenceStart);
    WordLookup lookup(*this, record.form, chunk.begin + (record.place & WordRecord::kOffsetMask));
    switch (settle::SettleWord(lookup, m_rules, sentenceStart, (record.place & WordRecord::kFollowedByDot) != 0)) {
    case settle::Settled::Counted:
        return true;
    case settle::Settled::Asked:
        ++m_decisions;
        return true;
    case settle::Settled::Stopped:
        break;
    }
    // The rows and the histogram stand as the plain loop leaves them: the words before this one
    // counted, the lengths up to this one.
    EndWork(m_walking);
    RecountBefore(chunk, record.index);
    return false;
}

void ParallelAnalysis::FinishChunk(const ChunkWords& chunk, bool cutAhead) {
    m_words = m_firstWord + chunk.words;
    m_sentenceStart = (chunk.words == 0 && m_sentenceStart) || chunk.endsAfterSentenceEnd;
    AddLengths(chunk);
    if (cutAhead) {
        CorrectCountedAheadEarly(chunk);
    } else {
        AddCountedAhead(chunk, chunk.counted);
    }
}

void ParallelAnalysis::AddLengths(const ChunkWords& chunk) {
    for (std::size_t length = 0; length < chunk.lengths.size(); ++length) {
        m_analysis.m_anLengths[length] += chunk.lengths[length];
    }
}

int ParallelAnalysis::EarlyRow(const CountedAhead& counted) const {
    if (!counted.ByForm()) {
        return static_cast<int>(counted.key) - 1;
    }
    return FoundRow(counted.Form());
}

int ParallelAnalysis::FoundRow(std::uint32_t form) const {
    return static_cast<int>(std::atomic_ref(m_forms.At(form).memoPlusOne).load(std::memory_order_acquire)) - 1;
}

void ParallelAnalysis::AddCountedAheadEarly(const ChunkWords& chunk) {
    for (const CountedAhead& counted : chunk.counted) {
        m_rowCounts.Add(EarlyRow(counted), counted.count);
    }
}

void ParallelAnalysis::TakeBackCountedAheadEarly(const std::vector<CountedAhead>& list) {
    for (const CountedAhead& counted : list) {
        m_rowCounts.Subtract(EarlyRow(counted), counted.count);
    }
}

void ParallelAnalysis::CorrectCountedAheadEarly(const ChunkWords& chunk) {
    // Only a word counted by form can be on the wrong row: when its form has become an entry since it
    // was cut, or was one already but the cutting did not see it (a row in the index may be lost while
    // the index grows; the entries always hold it). Such counts are taken back and added where
    // AddCountedAhead adds them.
    std::vector<CountedAhead> moved;
    for (const CountedAhead& counted : chunk.counted) {
        if (counted.ByForm() && IsEntry(counted.Form())) {
            moved.push_back(counted);
        }
    }
    if (!moved.empty()) {
        TakeBackCountedAheadEarly(moved);
        AddCountedAhead(chunk, moved);
    }
}

void ParallelAnalysis::AddCountedAhead(const ChunkWords& chunk, const std::vector<CountedAhead>& list) {
    // A form counted by form whose own row was made among the chunk's words has its words before and
    // after that apart: those are counted one by one, each on the row it is found on at its place.
    const std::uint32_t lastWord = m_firstWord + chunk.words;
    std::vector<std::uint32_t> splitForms;
    for (const CountedAhead& counted : list) {
        if (!counted.ByForm() || counted.count == 0) {
            continue;
        }
        const std::uint32_t form = counted.Form();
        const std::uint32_t ownSince = m_forms.At(form).ownSince;
        if (m_forms.RowOf(form) != -1 && ownSince > m_firstWord && ownSince < lastWord) {
            splitForms.push_back(form);
        }
    }
    std::sort(splitForms.begin(), splitForms.end());
    const auto isSplit = [&splitForms](std::uint32_t form) {
        return !splitForms.empty() && std::binary_search(splitForms.begin(), splitForms.end(), form);
    };
    for (const CountedAhead& counted : list) {
        if (!counted.ByForm()) {
            m_analysis.m_listWords.CountItem(static_cast<int>(counted.key) - 1, counted.count);
        } else if (!isSplit(counted.Form())) {
            m_analysis.m_listWords.CountItem(RowCountedAhead(counted.Form(), m_firstWord + 1), counted.count);
        }
    }
    if (!splitForms.empty()) {
        for (const ChunkWords::ByForm& word : chunk.byForm) {
            const CountedAhead counted{word.key, 1};
            if (isSplit(counted.Form())) {
                m_analysis.CountOccurrence(RowCountedAhead(counted.Form(), m_firstWord + word.index + 1));
            }
        }
    }
}

int ParallelAnalysis::RowCountedAhead(std::uint32_t form, std::uint32_t wordNumber) const {
    const int row = m_forms.RowOf(form);
    if (row != -1 && m_forms.At(form).ownSince < wordNumber) {
        return row;
    }
    return FoundRow(form);
}

void ParallelAnalysis::RecountBefore(const ChunkWords& chunk, std::uint32_t stop) {
    std::uint32_t index = 0;
    auto record = chunk.records.begin();
    ForEachChunkWord(m_text, chunk.begin, chunk.end,
                     [&](std::size_t start, std::size_t end, std::uint32_t hash, bool /*afterSentenceEnd*/) {
                         const std::size_t length = end - start;
                         if (length < m_analysis.m_anLengths.size()) {
                             ++m_analysis.m_anLengths[length];
                         }
                         if (record != chunk.records.end() && record->index == index) {
                             ++record; // settled by the walk
                         } else {
                             const std::uint32_t form =
                                 m_forms.Intern(m_text.substr(start, length), hash, m_text.size() - start);
                             m_analysis.CountOccurrence(RowCountedAhead(form, m_firstWord + index + 1));
                         }
                         return index++ < stop;
                     });
}

bool ParallelAnalysis::Ask(const DecisionRequest& request, std::uint32_t stem) {
    VocabularyTable& table = m_analysis.m_listWords;
    const int rowsBefore = table.GetItemCount();
    // The answer's row is most often made under the proposed stem, whose index slot SetRow then changes:
    // it is fetched while the host decides.
    const std::uint32_t stemHash = text_hash::Hash(request.stem);
    m_forms.Prefetch(stemHash);
    if (!m_analysis.RecordAskedDecision(request, stemHash)) {
        return false;
    }
    if (table.GetItemCount() > rowsBefore) {
        // Rows are appended: the new one is last, and most often made under the stem proposed.
        const std::string_view made = table.EntryText(rowsBefore);
        if (made == request.stem) {
            FindRowAs(rowsBefore, stem);
        } else {
            FindRowAs(rowsBefore, made);
        }
    }
    return true;
}

void ParallelAnalysis::FindRowAs(int row, std::string_view text) {
    FindRowAs(row, text.empty() ? 0 : m_forms.Intern(text));
}

void ParallelAnalysis::FindRowAs(int row, std::uint32_t id) {
    m_rowCounts.Reserve(row); // before any worker can learn of the row
    if (id == 0) {
        return; // an empty key is never found
    }
    if (m_forms.RowOf(id) == -1) {
        m_forms.SetRow(id, row, static_cast<std::uint32_t>(m_words));
        if (m_isEntry.size() <= id / 64) {
            m_isEntry.resize(id / 64 + 1);
        }
        m_isEntry[id / 64] |= std::uint64_t{1} << (id % 64);
    }
}
