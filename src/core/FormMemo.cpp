#include "core/FormMemo.h"

#include <algorithm>
#include <bit>
#include <cstring>

FormMemo::FormMemo(std::size_t textSize) {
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
        slot.size = static_cast<std::uint8_t>(form.size());
        std::memcpy(slot.text, form.data(), form.size());
        ++m_used;
    }
    if (slot.isEntry) {
        return;
    }
    const auto rowPlusOne = static_cast<std::uint32_t>(row) + 1;
    switch (road) {
    case Road::AsWritten:
        MakeEntry(slot, row);
        break;
    case Road::UnderStemInSentence:
        slot.rowPlusOne[kInSentence] = rowPlusOne;
        break;
    case Road::LowerCasedAtStart:
        slot.rowPlusOne[kAtStart] = rowPlusOne;
        break;
    }
}

void FormMemo::BecameEntry(std::string_view text, std::uint32_t hash, int row) {
    if (text.empty() || text.size() > kLongestForm || row < 0) {
        return;
    }
    Slot& slot = m_slots[IndexOf(text, hash)];
    if (slot.size != 0 && !slot.isEntry) {
        MakeEntry(slot, row);
    }
}

void FormMemo::MakeEntry(Slot& slot, int row) {
    const auto rowPlusOne = static_cast<std::uint32_t>(row) + 1;
    slot.rowPlusOne = {rowPlusOne, rowPlusOne};
    slot.isEntry = true;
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
