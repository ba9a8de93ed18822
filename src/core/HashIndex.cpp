#include "core/HashIndex.h"

void HashIndex::Add(std::uint32_t hash, int row) {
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

void HashIndex::Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (const Slot slot : old) {
        if (slot.rowPlusOne != 0) {
            Place(slot);
        }
    }
}
