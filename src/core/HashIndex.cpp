/*
 * Files rows by linear probing in a power-of-two table, which doubles before it would be more than
 * half full.
 */
#include "core/HashIndex.h"

#include <bit>

void HashIndex::Add(std::uint32_t hash, int row) {
    // With 64 slots, the 33rd row gives 66 > 64 and grows first; the free slots left over end the
    // probing loops.
    if (2 * (m_used + 1) > m_slots.size()) {
        Grow();
    }
    Place(Slot{static_cast<std::uint32_t>(row) + 1, hash});
    ++m_used;
}

void HashIndex::Place(Slot slot) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].rowPlusOne != 0) {
        i = (i + 1) & mask;
    }
    m_slots[i] = slot;
}

void HashIndex::Reserve(std::size_t rows) {
    if (2 * rows > m_slots.size()) {
        Rehash(std::bit_ceil(2 * rows));
    }
}

void HashIndex::Grow() {
    Rehash(m_slots.size() * 2);
}

void HashIndex::Rehash(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(m_slots);
    for (const Slot slot : old) {
        if (slot.rowPlusOne != 0) {
            Place(slot);
        }
    }
}
