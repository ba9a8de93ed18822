#include "core/ChunkHandOver.h"

#include <algorithm>

ChunkHandOver::ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch)
    : m_chunkCount(chunkCount), m_window(std::max<std::uint32_t>(window, 1)),
      m_wakeBatch(std::clamp<std::uint32_t>(wakeBatch, 1, m_window)), m_cut(m_window, 0) {}

std::optional<std::uint32_t> ChunkHandOver::TakeToCut() {
    std::unique_lock lock(m_mutex);
    ++m_cuttersWaiting;
    m_slotFreed.wait(lock, [this] { return m_stopped || m_nextChunk >= m_chunkCount || SlotFree(m_nextChunk); });
    --m_cuttersWaiting;
    if (m_stopped || m_nextChunk >= m_chunkCount) {
        return std::nullopt;
    }
    return TakeNext();
}

std::uint32_t ChunkHandOver::TakeNext() {
    const std::uint32_t chunk = m_nextChunk++;
    if (m_nextChunk == m_chunkCount && m_cuttersWaiting > 0) {
        m_slotFreed.notify_all(); // nothing left to take: the waiting cutters end
    }
    return chunk;
}

void ChunkHandOver::MarkCut(std::uint32_t chunk) {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_cut[chunk % m_window] = chunk + 1;
        wake = m_walkWaiting;
    }
    if (wake) {
        m_chunkCut.notify_one();
    }
}

bool ChunkHandOver::TakeOrAwait(std::uint32_t chunk) {
    std::unique_lock lock(m_mutex);
    if (m_nextChunk == chunk) {
        TakeNext();
        return false;
    }
    m_walkWaiting = true;
    m_chunkCut.wait(lock, [this, chunk] { return m_cut[chunk % m_window] == chunk + 1; });
    m_walkWaiting = false;
    return true;
}

void ChunkHandOver::MarkWalked() {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_cut[m_walked % m_window] = 0;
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
    m_chunkCut.notify_all();
}

bool ChunkHandOver::IsCut(std::uint32_t chunk) const {
    const std::lock_guard lock(m_mutex);
    return m_cut[chunk % m_window] == chunk + 1;
}
