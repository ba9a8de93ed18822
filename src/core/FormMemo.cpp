#include "core/FormMemo.h"

#include <cstring>

void FormMemo::Note(std::string_view form, std::uint32_t hash, int row, Road road) {
    if (form.empty() || form.size() > kLongestForm || row < 0) {
        return;
    }
    if (2 * (m_used + 1) > m_slots.size()) {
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
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.size == 0) {
            continue;
        }
        std::size_t i = slot.hash & mask;
        while (m_slots[i].size != 0) {
            i = (i + 1) & mask;
        }
        m_slots[i] = slot;
    }
}
