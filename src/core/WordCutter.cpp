#include "core/WordCutter.h"

#include "core/FormKeys.h"
#include "core/Letters.h"
#include "core/TextHash.h"

void WordCutter::Cut(std::string_view text, ChunkWords& chunk) {
    chunk.records.clear();
    chunk.records.reserve((chunk.end - chunk.begin) / 6 + 16); // about one word in seven bytes of German text
    chunk.lengths.fill(0);
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };

    std::size_t pos = chunk.begin;
    if (pos > 0 && letters::IsLetter(byteAt(pos - 1))) {
        while (pos < chunk.end && letters::IsLetter(byteAt(pos))) {
            ++pos; // the rest of a word that began in the chunk before
        }
    }
    // Words are found a few ahead of being interned, so that their index slots are fetched meanwhile.
    struct Found {
        std::size_t start;
        std::size_t end;
        std::uint32_t hash;
        bool afterSentenceEnd;
    };
    constexpr std::size_t kAhead = 8;
    std::array<Found, kAhead> ahead{};
    std::size_t found = 0;
    std::size_t settled = 0;
    const auto intern = [&](const Found& word) {
        const std::size_t length = word.end - word.start;
        const std::uint32_t form = m_table.Intern(text.substr(word.start, length), word.hash, text.size() - word.start);
        if (m_makeKeys) {
            form_keys::MakeAll(m_table, form, m_buffer);
        }
        if (length < chunk.lengths.size()) {
            ++chunk.lengths[length];
        }
        std::uint32_t place = static_cast<std::uint32_t>(word.start - chunk.begin);
        place |= word.afterSentenceEnd ? WordRecord::kAfterSentenceEnd : 0;
        place |= word.end < text.size() && text[word.end] == '.' ? WordRecord::kFollowedByDot : 0;
        chunk.records.push_back(WordRecord{form, place});
    };

    bool afterSentenceEnd = false;
    while (pos < chunk.end) {
        if (!letters::IsLetter(byteAt(pos))) {
            afterSentenceEnd = afterSentenceEnd || letters::IsSentenceEnd(byteAt(pos));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        std::uint64_t hash = text_hash::kSeed;
        while (pos < text.size() && letters::IsLetter(byteAt(pos))) {
            hash = text_hash::Step(hash, byteAt(pos));
            ++pos;
        }
        const Found word{start, pos, text_hash::Finish(hash), afterSentenceEnd};
        m_table.Prefetch(word.hash);
        if (found - settled == kAhead) {
            intern(ahead[settled++ % kAhead]);
        }
        ahead[found++ % kAhead] = word;
        afterSentenceEnd = false;
    }
    while (settled < found) {
        intern(ahead[settled++ % kAhead]);
    }
    chunk.endsAfterSentenceEnd = afterSentenceEnd;
}
