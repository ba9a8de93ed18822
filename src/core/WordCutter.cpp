#include "core/WordCutter.h"

#include <atomic>

#include "core/FormLookup.h"
#include "core/SettleRules.h"

namespace {

// A word settled only to see where the rules find it: nothing is counted or asked. The keys the rules look the
// word up under are made on the way, so that the walk finds them made (rows are only ever added, so the walk
// finds a row no later than the probe did and looks up no key the probe did not make).
class ProbeLookup : public FormLookup {
public:
    using FormLookup::FormLookup;

    void Count(int /*row*/) {}
    static bool SettleRemembered(bool /*sentenceStart*/, WordClass /*proposed*/) { return false; }
    static bool Ask(Key /*stem*/, WordClass /*k*/, const ProposalReason& /*reason*/) { return true; }
};

} // namespace

WordCutter::WordCutter(FormTable& table, const settle::Rules& rules) : m_table(table), m_rules(rules), m_where(1024) {}

std::uint32_t WordCutter::CountsAhead(const FormTable::Interned& interned, bool inSentence) {
    const std::uint32_t form = interned.id;
    // Most words are decided by what their lookup read with the id; the entry is read only for the others.
    // A form with a row is found on it at any place: the rules look the word as written up first.
    if (interned.row != -1) {
        return static_cast<std::uint32_t>(interned.row) + 1;
    }
    if (const int row = m_table.RowOf(form); row != -1) {
        return static_cast<std::uint32_t>(row) + 1; // made a moment ago
    }
    if (!inSentence) {
        return 0;
    }
    // The row found before decides a word in a sentence. The index may have lost the form's row meanwhile
    // (see FormTable::Interned), so a word of a form that is an entry may be counted by form here: the walk
    // checks every form counted so against the entries and moves those words to the form's row.
    const std::uint32_t inSentenceKey = form | CountedAhead::kInSentence;
    FormTable::Entry& entry = m_table.At(form);
    if (std::atomic_ref(entry.memoPlusOne).load(std::memory_order_acquire) != 0) {
        return inSentenceKey;
    }
    ProbeLookup probe(m_table, form, m_buffer);
    settle::Trail<FormLookup::Key> trail;
    settle::SettleWord(probe, m_rules, false, false, trail);
    const settle::Keep keep = settle::WhatToKeep(trail, [form](FormLookup::Key key) { return key == form; });
    if (keep.reach == settle::Keep::Reach::AtThisPlace && keep.watched == 0) {
        const int row = m_table.RowOf(trail[static_cast<std::size_t>(keep.found)]);
        std::atomic_ref(entry.memoPlusOne).store(static_cast<std::uint32_t>(row) + 1, std::memory_order_release);
        return inSentenceKey;
    }
    const int row = m_table.RowOf(form); // the form has become an entry meanwhile
    return row == -1 ? 0 : static_cast<std::uint32_t>(row) + 1;
}

void WordCutter::CountAhead(std::uint32_t key, ChunkWords& chunk) {
    Where* where = &SlotOf(key);
    if (where->Free()) {
        if (m_where.MakeRoom(HashOf)) {
            where = &m_where.FreeSlot(KeyHash(key));
        }
        m_where.Fill(*where, Where{key, static_cast<std::uint32_t>(chunk.counted.size())});
        chunk.counted.push_back(CountedAhead{key, 0});
    }
    ++chunk.counted[where->index].count;
}

void WordCutter::ForgetCounted(const std::vector<CountedAhead>& counted) {
    for (auto it = counted.rbegin(); it != counted.rend(); ++it) {
        m_where.Empty(SlotOf(it->key), HashOf);
    }
}

void WordCutter::Cut(std::string_view text, ChunkWords& chunk) {
    chunk.Clear();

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
        const FormTable::Interned form =
            m_table.InternWithRow(text.substr(word.start, length), word.hash, text.size() - word.start);
        if (length < chunk.lengths.size()) {
            ++chunk.lengths[length];
        }
        const std::uint32_t index = chunk.words++;
        // The first word's sentence start also depends on the chunks before, which the walk knows.
        const bool inSentence = !word.afterSentenceEnd && index != 0;
        if (const std::uint32_t key = CountsAhead(form, inSentence); key != 0) {
            CountAhead(key, chunk);
            if ((key & CountedAhead::kInSentence) != 0) {
                chunk.byForm.push_back(ChunkWords::ByForm{index, key});
            }
            return;
        }
        if (!inSentence) {
            // Inside a sentence CountsAhead's probe made the keys already; here they are those of a
            // sentence start.
            ProbeLookup keys(m_table, form.id, m_buffer);
            settle::SettleWord(keys, m_rules, true, false);
        }
        std::uint32_t place = static_cast<std::uint32_t>(word.start - chunk.begin);
        place |= word.afterSentenceEnd ? WordRecord::kAfterSentenceEnd : 0;
        place |= word.end < text.size() && text[word.end] == '.' ? WordRecord::kFollowedByDot : 0;
        chunk.records.push_back(WordRecord{form.id, place, index});
    };
    chunk.endsAfterSentenceEnd =
        ForEachChunkWord(text, chunk.begin, chunk.end,
                         [&](std::size_t start, std::size_t end, std::uint32_t hash, bool afterSentenceEnd) {
                             const Found word{start, end, hash, afterSentenceEnd};
                             m_table.Prefetch(word.hash);
                             if (found - settled == kAhead) {
                                 intern(ahead[settled++ % kAhead]);
                             }
                             ahead[found++ % kAhead] = word;
                             return true;
                         });
    while (settled < found) {
        intern(ahead[settled++ % kAhead]);
    }
    ForgetCounted(chunk.counted);
}
