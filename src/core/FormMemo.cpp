#include "core/FormMemo.h"

#include <algorithm>
#include <bit>
#include <cstring>

FormMemo::FormMemo(VocabularyTable& table, std::size_t textSize) : m_table(table) {
    // About one slot for every 64 bytes of text, which leaves a book of ten MB room for its forms without
    // growing (it holds some 70,000), and a memo of no more than 8 MB.
    constexpr std::size_t kLeast = 1024;
    constexpr std::size_t kMost = std::size_t{1} << 18;
    m_size = std::bit_ceil(std::clamp<std::size_t>(textSize / 64, kLeast, kMost));
    m_slots = FreeSlots(m_size);
}

void FormMemo::Note(std::string_view form, std::uint32_t hash, int row, Road road) {
    if (form.empty() || form.size() > kLongestForm || row < 0) {
        return;
    }
    if (2 * (m_used + 1) > m_size) {
        if (m_used >= kMostForms) {
            return;
        }
        Grow();
    }
    Slot& slot = m_slots[IndexOf(form, hash)];
    if (slot.size == 0) {
        slot.hash = hash;
        slot.size = static_cast<std::uint8_t>(form.size() & 0x7F); // at most kLongestForm
        std::memcpy(slot.text, form.data(), form.size());
        ++m_used;
    }
    if (slot.isEntry) {
        return;
    }
    switch (road) {
    case Road::AsWritten:
        MakeEntry(slot, row);
        break;
    case Road::UnderStemInSentence:
        SetRoad(slot, kInSentence, row);
        break;
    case Road::LowerCasedAtStart:
        SetRoad(slot, kAtStart, row);
        break;
    }
}

void FormMemo::BecameEntry(std::string_view text, std::uint32_t hash, int row) {
    if (text.empty() || text.size() > kLongestForm || row < 0) {
        return;
    }
    Slot& slot = m_slots[IndexOf(text, hash)];
    if (slot.size != 0 && slot.isEntry == 0) {
        MakeEntry(slot, row);
    }
}

void FormMemo::CountPending() {
    for (std::size_t i = 0; i < m_size; ++i) {
        Slot& slot = m_slots[i];
        if (slot.size != 0) {
            HandOver(slot, kInSentence);
            HandOver(slot, kAtStart);
        }
    }
}

void FormMemo::HandOver(Slot& slot, std::size_t road) {
    if (slot.pending[road] != 0) {
        m_table.CountItem(static_cast<int>(slot.rowPlusOne[road]) - 1, slot.pending[road]);
        slot.pending[road] = 0;
    }
}

void FormMemo::SetRoad(Slot& slot, std::size_t road, int row) {
    HandOver(slot, road);
    slot.rowPlusOne[road] = static_cast<std::uint32_t>(row) + 1;
}

void FormMemo::MakeEntry(Slot& slot, int row) {
    SetRoad(slot, kInSentence, row);
    SetRoad(slot, kAtStart, row);
    slot.isEntry = 1;
}

void FormMemo::Grow() {
    ZeroedArray<Slot> grown = FreeSlots(2 * m_size);
    const std::size_t mask = 2 * m_size - 1;
    for (std::size_t k = 0; k < m_size; ++k) {
        const Slot& slot = m_slots[k];
        if (slot.size == 0) {
            continue;
        }
        std::size_t i = slot.hash & mask;
        while (grown[i].size != 0) {
            i = (i + 1) & mask;
        }
        grown[i] = slot;
    }
    m_slots = std::move(grown);
    m_size *= 2;
}
