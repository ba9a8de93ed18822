#include "core/ChunkHandOver.h"

#include <algorithm>

ChunkHandOver::ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch,
                             std::uint32_t cutters)
    : m_chunkCount(chunkCount), m_window(std::max<std::uint32_t>(window, 1)),
      m_wakeBatch(std::clamp<std::uint32_t>(wakeBatch, 1, m_window)), m_cutters(cutters), m_places(m_window),
      m_users(BufferCount(), 0) {
    for (std::uint32_t buffer = BufferCount(); buffer-- > 0;) {
        m_free.push_back(buffer);
    }
}

std::optional<ChunkHandOver::Taken> ChunkHandOver::TakeToCut() {
    std::unique_lock lock(m_mutex);
    ++m_cuttersWaiting;
    // While the next chunk is in the window a buffer is free: fewer than `window` are in the window's
    // places, and each other cutting thread holds one at most.
    m_placeFreed.wait(lock, [this] {
        return m_stopped || m_nextChunk >= m_chunkCount || (InWindow(m_nextChunk) && !m_free.empty());
    });
    --m_cuttersWaiting;
    if (m_stopped || m_nextChunk >= m_chunkCount) {
        return std::nullopt;
    }
    const Taken taken{TakeNext(), m_free.back()};
    m_free.pop_back();
    m_users[taken.buffer] = 2;
    m_places[taken.chunk % m_window] = Place{taken.chunk + 1, taken.buffer, false};
    return taken;
}

std::uint32_t ChunkHandOver::TakeNext() {
    const std::uint32_t chunk = m_nextChunk++;
    if (m_nextChunk == m_chunkCount && m_cuttersWaiting > 0) {
        m_placeFreed.notify_all(); // nothing left to take: the waiting cutters end
    }
    return chunk;
}

void ChunkHandOver::Unref(std::uint32_t buffer) {
    if (--m_users[buffer] == 0) {
        m_free.push_back(buffer);
    }
}

bool ChunkHandOver::MarkCut(const Taken& taken) {
    const std::lock_guard lock(m_mutex);
    Place& place = m_places[taken.chunk % m_window];
    if (place.chunkPlusOne != taken.chunk + 1) {
        Unref(taken.buffer); // taken over by the walk
        return false;
    }
    place.cut = true;
    return true;
}

void ChunkHandOver::Release(const Taken& taken) {
    const std::lock_guard lock(m_mutex);
    Unref(taken.buffer);
}

std::optional<std::uint32_t> ChunkHandOver::TakeForWalk(std::uint32_t chunk) {
    const std::lock_guard lock(m_mutex);
    if (m_nextChunk == chunk) {
        TakeNext();
        return std::nullopt;
    }
    Place& place = m_places[chunk % m_window];
    if (place.chunkPlusOne != chunk + 1) {
        return std::nullopt; // not a cutting thread's (no caller asks so)
    }
    if (place.cut) {
        return place.buffer;
    }
    // Still being cut: the walk cuts it itself, and the cutting thread's cut is dropped.
    place.chunkPlusOne = 0;
    Unref(place.buffer);
    return std::nullopt;
}

void ChunkHandOver::MarkWalked() {
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        Place& place = m_places[m_walked % m_window];
        if (place.chunkPlusOne == m_walked + 1) {
            Unref(place.buffer);
        }
        place = Place{};
        ++m_walked;
        wake = m_cuttersWaiting > 0 && m_nextChunk < m_chunkCount && m_walked + m_window - m_nextChunk >= m_wakeBatch;
    }
    if (wake) {
        m_placeFreed.notify_all();
    }
}

void ChunkHandOver::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_placeFreed.notify_all();
}

std::optional<std::uint32_t> ChunkHandOver::CutBuffer(std::uint32_t chunk) const {
    const std::lock_guard lock(m_mutex);
    const Place& place = m_places[chunk % m_window];
    if (place.chunkPlusOne == chunk + 1 && place.cut) {
        return place.buffer;
    }
    return std::nullopt;
}
