#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An open-addressing index from a text's 32-bit hash to the rows holding that text. It stores rows and
// hashes only, never the texts: a lookup hands in a test that tells whether a candidate row holds the
// text looked for, so the index serves any storage of the texts. Finding a row costs the same however
// many rows there are.
class HashIndex {
public:
    // Files `row` (0 or more) under `hash`. The caller files each text once, so that at most one row
    // filed under a hash matches a lookup.
    void Add(std::uint32_t hash, int row);

    // A row filed under `hash` for which `matches(row)` is true, or -1 when there is none. Rows filed
    // under another hash are never handed to `matches`; those of `hash` in no promised order.
    template <typename Matches>
    int Find(std::uint32_t hash, Matches matches) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot slot = m_slots[i];
            if (slot.rowPlusOne == 0) {
                return -1;
            }
            if (slot.hash == hash && matches(static_cast<int>(slot.rowPlusOne - 1))) {
                return static_cast<int>(slot.rowPlusOne - 1);
            }
        }
    }

    // Hints that `hash` will be looked up soon, so its slot is fetched into the cache meanwhile; changes
    // nothing.
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }

    // Makes room for `rows` rows in all without growing, so that filing them moves nothing.
    void Reserve(std::size_t rows);

    // Number of rows filed.
    std::size_t size() const { return m_used; }

private:
    // One slot: the row plus one (0 for a free slot) and the hash, which places the slot, tells most
    // mismatches apart without reading the text, and lets the index grow without rehashing the texts.
    struct Slot {
        std::uint32_t rowPlusOne = 0;
        std::uint32_t hash = 0;
    };

    void Place(Slot slot);
    void Grow();
    // Places every row filed anew in `size` slots (a power of two, more than twice the rows filed).
    void Rehash(std::size_t size);

    std::vector<Slot> m_slots = std::vector<Slot>(64); // size is a power of two, at most half full
    std::size_t m_used = 0;
};
