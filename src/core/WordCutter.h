#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormTable.h"
#include "core/Letters.h"
#include "core/ProbingTable.h"
#include "core/RunRecord.h"
#include "core/SettleRules.h"

// One word of a chunk that the walk settles: the id of its written form, in `place` its offset from the
// chunk's start with two flags on top, and its number among the chunk's words (from 0).
struct WordRecord {
    static constexpr std::uint32_t kAfterSentenceEnd = 1u << 31; // a '.', '!' or '?' since the word before
    static constexpr std::uint32_t kFollowedByDot = 1u << 30;    // the byte right after the word is '.'
    static constexpr std::uint32_t kOffsetMask = kFollowedByDot - 1;

    std::uint32_t form;
    std::uint32_t place;
    std::uint32_t index;
};

// Words counted while the chunk was cut, ahead of the walk (see WordCutter): `count` words of the form
// whose own row is `key` - 1, or, by form, of the form Form() found in a sentence on another row.
struct CountedAhead {
    static constexpr std::uint32_t kInSentence = 1u << 31;
    std::uint32_t key;
    std::uint32_t count;

    bool ByForm() const { return (key & kInSentence) != 0; }
    std::uint32_t Form() const { return key & ~kInSentence; }
};

// The words of one chunk of the text: every word that begins in it (the last one may run on past the
// chunk's end; a word that began in an earlier chunk is left to that chunk).
struct ChunkWords {
    std::size_t begin = 0;   // the chunk's first byte in the text
    std::size_t end = 0;     // one past its last byte
    std::uint32_t words = 0; // the words that begin in it
    // The words the walk settles, in text order, and the others, counted by form: each of those is found
    // on a row without asking, whatever the walk does before it (see WordCutter).
    std::vector<WordRecord> records;
    std::vector<CountedAhead> counted;
    // Each word counted by form: its number among the chunk's words and its key, so that the walk can
    // tell those before and after the moment their form became an entry.
    struct ByForm {
        std::uint32_t index;
        std::uint32_t key;
    };
    std::vector<ByForm> byForm;
    // Words by length, slot for slot as the run's histogram counts them.
    std::array<std::uint32_t, RunRecord::kHistogramSlots> lengths{};
    bool endsAfterSentenceEnd = false; // a sentence-end mark since its last word (or in it, without words)

    // Empties the chunk of its words, keeping its bounds and the room of its lists.
    void Clear() {
        records.clear();
        counted.clear();
        byForm.clear();
        lengths.fill(0);
        words = 0;
    }
};

// Calls onWord(start, end, hash, afterSentenceEnd) for every word that begins in text[begin, stop), in
// text order: `end` is one past the word (which may lie past `stop`), `hash` its text_hash::Hash, and
// `afterSentenceEnd` whether a sentence-end mark stands in text[begin, start) after the word before.
// onWord returns false to stop there. Returns whether a sentence-end mark stands after the last word (in
// the whole range, without words).
template <typename OnWord>
bool ForEachChunkWord(std::string_view text, std::size_t begin, std::size_t stop, OnWord&& onWord) {
    std::size_t pos = begin;
    if (pos > 0 && letters::IsLetter(static_cast<unsigned char>(text[pos - 1]))) {
        while (pos < stop && letters::IsLetter(static_cast<unsigned char>(text[pos]))) {
            ++pos; // the rest of a word that began in the chunk before
        }
    }
    letters::WordScanner scanner(text, pos, stop);
    for (;;) {
        const letters::WordSpan word = scanner.Next();
        if (word.word.empty()) {
            return word.afterSentenceEnd;
        }
        const std::size_t start = word.end - word.word.size();
        if (!onWord(start, word.end, word.hash, word.afterSentenceEnd)) {
            return false;
        }
    }
}

// Cuts chunks of a text into words, interning each written form. A word is counted ahead, by form,
// when the walk will find it on a row whatever it does meanwhile; the walk only settles the others.
// Since rows are only ever added, and the first row of a text stays the first, that holds for
//  - a word whose form is an entry already: the rules look the word as written up first;
//  - a word known not to stand at a sentence start, whose form the rules' trail at that place allows a
//    cache to keep without watching any text (settle::WhatToKeep): its lookups depend on the form
//    alone, so they find that row again, unless the form has become an entry meanwhile.
// The walk tells the case "unless" apart by the word number at which the form's own row was made.
class WordCutter {
public:
    // `table` and `rules` (those of the walk) must outlive the cutter.
    WordCutter(FormTable& table, const settle::Rules& rules);

    // Fills `chunk` with the words of text[chunk.begin, chunk.end). A chunk is at most
    // WordRecord::kOffsetMask bytes long.
    void Cut(std::string_view text, ChunkWords& chunk);

private:
    // The CountedAhead key under which a word of `form` is counted when it is found on a row without
    // asking, whatever the walk does before it; 0 when the walk settles it. `inSentence`: the word is known
    // not to stand at a sentence start.
    std::uint32_t CountsAhead(const FormTable::Interned& form, bool inSentence);
    // One more word under `key` in chunk.counted.
    void CountAhead(std::uint32_t key, ChunkWords& chunk);
    // Empties m_where of the keys in `counted`.
    void ForgetCounted(const std::vector<CountedAhead>& counted);

    FormTable& m_table;
    const settle::Rules& m_rules;
    std::string m_buffer;
    // Where each key counted in the chunk being cut stands in its `counted` list (key 0: a free slot),
    // emptied in the reverse order of filling after each chunk.
    struct Where {
        std::uint32_t key;
        std::uint32_t index;
        bool Free() const { return key == 0; }
    };
    // Keys of one form are alike in their low bits, rows are small numbers: a multiplication spreads both.
    static std::uint32_t KeyHash(std::uint32_t key) { return (key * 0x9E3779B1u) >> 12; }
    static std::uint32_t HashOf(const Where& slot) { return KeyHash(slot.key); }
    // The slot of `key` in m_where, or the free slot where it would go.
    Where& SlotOf(std::uint32_t key) {
        return m_where.Probe(KeyHash(key), [key](const Where& slot) { return slot.key == key; });
    }
    ProbingTable<Where> m_where;
};
