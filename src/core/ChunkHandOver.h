#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// Hands the chunks of a text from the cutting threads to the one thread that walks them in text order.
// At most `window` chunks are cut ahead of the walk, each into a buffer of its own (numbered from 0 to
// BufferCount() - 1; the caller keeps the buffers, this only says who may use which). Every state change
// happens under one mutex and every wait re-checks its condition, so no wake-up can be lost. The walk
// never waits: when the chunk it needs next is not cut yet, it cuts that chunk itself, whether no cutting
// thread has taken it or one is still at it (that one's cut is then dropped, and its buffer is free
// again once it ends). So a cutting thread that the machine does not run for a while holds up nobody but
// itself.
class ChunkHandOver {
public:
    // `chunkCount` chunks, `window` >= 1 of them at most cut ahead, by up to `cutters` threads. Waiting
    // cutting threads are woken when `wakeBatch` places in the window are free (at most `window`): one
    // wake-up sets them all to work for a while instead of one per chunk.
    ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch, std::uint32_t cutters);

    // The buffers: one for each place in the window and one for each cutting thread, which may still be
    // cutting into one that the walk has taken the chunk of over.
    std::uint32_t BufferCount() const { return m_window + m_cutters; }

    // A chunk and the buffer to cut it into.
    struct Taken {
        std::uint32_t chunk;
        std::uint32_t buffer;
    };
    // On a cutting thread: the next chunk to cut, once it is in the window; std::nullopt when every chunk
    // is taken or the run stopped. The caller cuts it into the buffer, then calls MarkCut().
    std::optional<Taken> TakeToCut();
    // On a cutting thread, once `taken` is cut: true when the walk will walk the buffer, which the caller
    // may go on reading (not writing) until it calls Release(); false when the walk has taken the chunk
    // over meanwhile, and the buffer is the caller's no longer.
    bool MarkCut(const Taken& taken);
    // The cutting thread that cut `taken` (MarkCut() gave true) is done with its buffer.
    void Release(const Taken& taken);

    // On the walk, for `chunk`, the next to walk: the buffer that holds it, cut; std::nullopt when the
    // walk is to cut it itself, since no thread has finished cutting it.
    std::optional<std::uint32_t> TakeForWalk(std::uint32_t chunk);
    // The walk is done with the next chunk.
    void MarkWalked();

    // Ends the run early: TakeToCut() returns std::nullopt from now on, on every thread.
    void Stop();
    // The buffer that holds `chunk`, cut by a cutting thread for the walk (MarkCut() gave true) and not
    // walked yet; std::nullopt if there is none.
    std::optional<std::uint32_t> CutBuffer(std::uint32_t chunk) const;

private:
    // A chunk in the window, cut or being cut by a cutting thread for the walk.
    struct Place {
        std::uint32_t chunkPlusOne = 0; // 0: none (the walk cuts that chunk itself)
        std::uint32_t buffer = 0;
        bool cut = false;
    };
    // Takes m_nextChunk, under the lock.
    std::uint32_t TakeNext();
    // One of the buffer's two users (its cutting thread, the walk) is done with it; the last frees it.
    void Unref(std::uint32_t buffer);
    bool InWindow(std::uint32_t chunk) const { return chunk < m_walked + m_window; }

    mutable std::mutex m_mutex;
    std::condition_variable m_placeFreed; // cutting threads wait here for the window to move on
    const std::uint32_t m_chunkCount;
    const std::uint32_t m_window;
    const std::uint32_t m_wakeBatch;
    const std::uint32_t m_cutters;
    std::vector<Place> m_places;       // chunk k at m_places[k % m_window]
    std::vector<std::uint8_t> m_users; // per buffer: how many of its two users still use it
    std::vector<std::uint32_t> m_free; // the buffers nobody uses
    std::uint32_t m_nextChunk = 0;     // the next chunk to take
    std::uint32_t m_walked = 0;        // chunks walked
    unsigned m_cuttersWaiting = 0;
    bool m_stopped = false;
};
