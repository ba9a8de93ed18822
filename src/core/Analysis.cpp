#include "core/Analysis.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/Letters.h"
#include "core/ParallelAnalysis.h"
#include "core/PlainEngine.h"

namespace {

constexpr std::string_view kSummaryHeading = "Um Entscheidung wurde gebeten bei:\n";

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// "%i %%" of decisions * 100 / words, truncated; "0 %" for a text without words.
std::string RelationText(std::int64_t decisions, std::int64_t words) {
    const std::int64_t percent = words == 0 ? 0 : decisions * 100 / words;
    return std::to_string(percent) + " %";
}

} // namespace

bool Analysis::UsesParallelEngine(const EngineOptions& engine) const {
    constexpr std::size_t kLargestParallelText = std::size_t{512} << 20;
    const bool chosen =
        engine.engine == EngineOptions::Engine::Parallel ||
        (engine.engine == EngineOptions::Engine::Automatic && m_strAnalyse.size() >= EngineOptions::kParallelFrom &&
         engine.Threads() >= EngineOptions::kLeastParallelThreads);
    return chosen && !Remembers() && !HasWortschatz() && m_observer == nullptr &&
           m_strAnalyse.size() <= kLargestParallelText;
}

bool Analysis::RunAnalysis() {
    std::int64_t wordCount = 0;
    std::int64_t decisionCount = 0;
    m_anLengths.assign(kHistogramSlots, 0);
    m_nRemembered = 0;
    m_nShipped = 0;
    m_nWortschatz = 0;
    m_learned = Lexicon{};
    m_strSummary = kSummaryHeading;
    // Room for the words asked about, a word and its separator for about every 8 bytes of text (a book of
    // ten MB asks some 70,000 times, about 11 bytes each), up to 16 MiB: room that is never filled is never
    // touched, while each time the summary grows it is copied into fresh memory.
    constexpr std::size_t kMostSummaryReserved = std::size_t{16} << 20;
    m_strSummary.reserve(m_strSummary.size() + std::min(m_strAnalyse.size() / 8, kMostSummaryReserved));
    // Room for the rows a text of this size is likely to make (about one for every 128 bytes, up to
    // 128 Ki): growing columns move, and each move fills fresh memory, which costs a page fault per page.
    constexpr std::size_t kMostRowsReserved = std::size_t{1} << 17;
    m_listWords.Reserve(std::min(m_strAnalyse.size() / 128, kMostRowsReserved));

    std::unique_ptr<WordEngine> engine;
    if (const EngineOptions chosen = m_engine.WithThreads(); UsesParallelEngine(chosen)) {
        engine = std::make_unique<ParallelAnalysis>(*this, chosen);
    } else {
        engine = std::make_unique<PlainEngine>(*this, m_observer, m_engine);
    }
    if (!engine->Run(wordCount, decisionCount)) {
        return false;
    }

    Host().ShowMessage(m_strSummary);
    // The summary grew by doubling; a text of distinct words leaves half of its room unused for as long as
    // the record is kept.
    m_strSummary.shrink_to_fit();
    m_nVocabulary = ClampToInt32(decisionCount);
    m_nTextLength = ClampToInt32(wordCount);
    m_strRelation = RelationText(decisionCount, wordCount);
    Host().RefreshFields();
    return true;
}

std::int64_t Analysis::CountWords(std::string_view text) {
    std::int64_t words = 0;
    letters::ForEachWord(text, [&words](std::string_view) { ++words; });
    return words;
}

std::string Analysis::ProposeStem(std::string_view word, WordClass wordClass) {
    return stem::ProposeStem(word, wordClass);
}
