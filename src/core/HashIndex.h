#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ProbingTable.h"

// An index from a text's 32-bit hash to the rows holding that text. It stores rows and hashes only, never
// the texts: a lookup hands in a test that tells whether a candidate row holds the text looked for, so the
// index serves any storage of the texts. Finding a row costs the same however many rows there are.
class HashIndex {
public:
    // Files `row` (0 or more) under `hash`. The caller files each text once, so that at most one row
    // filed under a hash matches a lookup.
    void Add(std::uint32_t hash, int row) {
        m_slots.Add(hash, Slot{static_cast<std::uint32_t>(row) + 1, hash}, HashOf);
    }

    // A row filed under `hash` for which `matches(row)` is true, or -1 when there is none. Rows filed
    // under another hash are never handed to `matches`; those of `hash` in no promised order.
    template <typename Matches>
    int Find(std::uint32_t hash, Matches matches) const {
        const Slot* slot = m_slots.Find(hash, [hash, &matches](const Slot& candidate) {
            return candidate.hash == hash && matches(static_cast<int>(candidate.rowPlusOne - 1));
        });
        return slot == nullptr ? -1 : static_cast<int>(slot->rowPlusOne - 1);
    }

    // Hints that `hash` will be looked up soon, so its slot is fetched into the cache meanwhile; changes
    // nothing.
    void Prefetch(std::uint32_t hash) const { m_slots.Prefetch(hash); }

    // Makes room for `rows` rows in all without growing, so that filing them moves nothing.
    void Reserve(std::size_t rows) { m_slots.Reserve(rows, HashOf); }

    // Number of rows filed.
    std::size_t size() const { return m_slots.Used(); }

private:
    // One slot: the row plus one (0 for a free slot) and the hash, which tells most mismatches apart without
    // reading the text and lets the index grow without rehashing the texts.
    struct Slot {
        std::uint32_t rowPlusOne;
        std::uint32_t hash;
        bool Free() const { return rowPlusOne == 0; }
    };
    static std::uint32_t HashOf(const Slot& slot) { return slot.hash; }

    ProbingTable<Slot> m_slots;
};
