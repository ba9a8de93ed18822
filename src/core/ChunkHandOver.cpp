#include "core/ChunkHandOver.h"

#include <algorithm>

ChunkHandOver::ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch)
    : m_chunkCount(chunkCount), m_window(std::max<std::uint32_t>(window, 1)),
      m_wakeBatch(std::clamp<std::uint32_t>(wakeBatch, 1, m_window)), m_slots(m_window) {}

std::optional<std::uint32_t> ChunkHandOver::TakeToCut() {
    std::unique_lock lock(m_mutex);
    ++m_cuttersWaiting;
    m_slotFreed.wait(lock, [this] { return m_stopped || m_nextChunk >= m_chunkCount || SlotFree(m_nextChunk); });
    --m_cuttersWaiting;
    if (m_stopped || m_nextChunk >= m_chunkCount) {
        return std::nullopt;
    }
    const std::uint32_t chunk = TakeNext();
    m_slots[chunk % m_window] = Slot{chunk + 1, false, true};
    return chunk;
}

std::uint32_t ChunkHandOver::TakeNext() {
    const std::uint32_t chunk = m_nextChunk++;
    if (m_nextChunk == m_chunkCount && m_cuttersWaiting > 0) {
        m_slotFreed.notify_all(); // nothing left to take: the waiting cutters end
    }
    return chunk;
}

bool ChunkHandOver::MarkCut(std::uint32_t chunk) {
    const std::lock_guard lock(m_mutex);
    Slot& slot = m_slots[chunk % m_window];
    if (slot.chunkPlusOne != chunk + 1) {
        slot.held = false; // taken over by the walk, which has not used the slot
        return false;
    }
    slot.cut = true;
    return true;
}

void ChunkHandOver::Release(std::uint32_t chunk) {
    const std::lock_guard lock(m_mutex);
    m_slots[chunk % m_window].held = false;
}

bool ChunkHandOver::TakeForWalk(std::uint32_t chunk) {
    const std::lock_guard lock(m_mutex);
    if (m_nextChunk == chunk) {
        TakeNext();
        return false;
    }
    Slot& slot = m_slots[chunk % m_window];
    if (slot.chunkPlusOne == chunk + 1 && slot.cut) {
        return true;
    }
    slot.chunkPlusOne = 0; // still being cut: the walk cuts it itself, and the cutting thread's cut is dropped
    return false;
}

void ChunkHandOver::MarkWalked() {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        Slot& slot = m_slots[m_walked % m_window];
        slot.chunkPlusOne = 0;
        slot.cut = false;
        ++m_walked;
        wake = m_cuttersWaiting > 0 && m_nextChunk < m_chunkCount && m_walked + m_window - m_nextChunk >= m_wakeBatch;
    }
    if (wake) {
        m_slotFreed.notify_all();
    }
}

void ChunkHandOver::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_slotFreed.notify_all();
}

bool ChunkHandOver::IsCut(std::uint32_t chunk) const {
    const std::lock_guard lock(m_mutex);
    const Slot& slot = m_slots[chunk % m_window];
    return slot.chunkPlusOne == chunk + 1 && slot.cut;
}
