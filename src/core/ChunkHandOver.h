#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// Hands the chunks of a text from the cutting threads to the one thread that walks them in text order.
// Chunk k is cut into slot k % window, so at most `window` chunks are cut ahead of the walk; a cutting
// thread takes the next chunk only once its slot is free. Every state change happens under one mutex and
// every wait re-checks its condition, so no wake-up can be lost. When no cutting thread has taken the
// chunk the walk needs next, the walk takes it itself instead of waiting for one.
class ChunkHandOver {
public:
    // `chunkCount` chunks, `window` >= 1 slots. Waiting cutting threads are woken when `wakeBatch` slots
    // are free (at most `window`): one wake-up sets them all to work for a while instead of one per chunk.
    // They cannot wait for ever meanwhile: the walk cuts the chunk it needs itself when nobody took it.
    ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch);

    // On a cutting thread: the next chunk to cut, once its slot is free; std::nullopt when every chunk is
    // taken or the run stopped. The caller cuts it into its slot, then calls MarkCut().
    std::optional<std::uint32_t> TakeToCut();
    // `chunk`, taken by TakeToCut() or TakeOrAwait(), is cut: its slot holds it.
    void MarkCut(std::uint32_t chunk);

    // On the walk, for `chunk`, the next to walk: true when the chunk is cut (waiting while another
    // thread cuts it); false when no thread had taken it, which the walk now has: it cuts the chunk
    // itself and calls MarkCut().
    bool TakeOrAwait(std::uint32_t chunk);
    // The walk is done with the next chunk: its slot is free for the chunk `window` places on.
    void MarkWalked();

    // Ends the run early: TakeToCut() returns std::nullopt from now on, on every thread.
    void Stop();
    // Whether `chunk` has been cut into its slot and not walked yet.
    bool IsCut(std::uint32_t chunk) const;

private:
    // Takes m_nextChunk, under the lock.
    std::uint32_t TakeNext();
    bool SlotFree(std::uint32_t chunk) const { return chunk < m_walked + m_window; }

    mutable std::mutex m_mutex;
    std::condition_variable m_chunkCut;  // the walk waits here for a chunk being cut
    std::condition_variable m_slotFreed; // cutting threads wait here for a free slot
    const std::uint32_t m_chunkCount;
    const std::uint32_t m_window;
    const std::uint32_t m_wakeBatch;
    std::vector<std::uint32_t> m_cut; // per slot: 1 + the number of the chunk cut into it, or 0
    std::uint32_t m_nextChunk = 0;    // the next chunk to take
    std::uint32_t m_walked = 0;       // chunks walked
    unsigned m_cuttersWaiting = 0;
    bool m_walkWaiting = false;
    bool m_stopped = false;
};
