#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// Hands the chunks of a text from the cutting threads to the one thread that walks them in text order.
// Chunk k is cut into slot k % window, so at most `window` chunks are cut ahead of the walk; a cutting
// thread takes the next chunk only once its slot is free. Every state change happens under one mutex and
// every wait re-checks its condition, so no wake-up can be lost. The walk never waits: when the chunk it
// needs next is not cut yet, it cuts that chunk itself, whether no cutting thread has taken it or one is
// still at it (that one's cut is then dropped). So a cutting thread that the machine does not run for a
// while holds up nobody but itself.
class ChunkHandOver {
public:
    // `chunkCount` chunks, `window` >= 1 slots. Waiting cutting threads are woken when `wakeBatch` slots
    // are free (at most `window`): one wake-up sets them all to work for a while instead of one per chunk.
    ChunkHandOver(std::uint32_t chunkCount, std::uint32_t window, std::uint32_t wakeBatch);

    // On a cutting thread: the next chunk to cut, once its slot is free; std::nullopt when every chunk is
    // taken or the run stopped. The caller cuts it into its slot, then calls MarkCut().
    std::optional<std::uint32_t> TakeToCut();
    // On a cutting thread, once `chunk` from TakeToCut() is cut into its slot: true when the walk will
    // walk the slot, which the caller may go on reading (not writing) until it calls Release(); false when
    // the walk has taken the chunk over meanwhile, and the slot is the caller's no longer.
    bool MarkCut(std::uint32_t chunk);
    // The cutting thread that cut `chunk` (MarkCut() gave true) is done with its slot.
    void Release(std::uint32_t chunk);

    // On the walk, for `chunk`, the next to walk: true when its slot holds it, cut; false when the walk
    // is to cut it itself, since no thread has finished cutting it.
    bool TakeForWalk(std::uint32_t chunk);
    // The walk is done with the next chunk: its slot is free for the chunk `window` places on, once the
    // thread that cut it has released it.
    void MarkWalked();

    // Ends the run early: TakeToCut() returns std::nullopt from now on, on every thread.
    void Stop();
    // Whether `chunk` is in its slot, cut by a cutting thread for the walk (MarkCut() gave true), and not
    // walked yet.
    bool IsCut(std::uint32_t chunk) const;

private:
    struct Slot {
        std::uint32_t chunkPlusOne = 0; // the chunk a cutting thread cuts or has cut into it, for the walk
        bool cut = false;               // that chunk is cut
        bool held = false;              // a cutting thread writes or reads it
    };
    // Takes m_nextChunk, under the lock.
    std::uint32_t TakeNext();
    bool SlotFree(std::uint32_t chunk) const { return chunk < m_walked + m_window && !m_slots[chunk % m_window].held; }

    mutable std::mutex m_mutex;
    std::condition_variable m_slotFreed; // cutting threads wait here for a free slot
    const std::uint32_t m_chunkCount;
    const std::uint32_t m_window;
    const std::uint32_t m_wakeBatch;
    std::vector<Slot> m_slots;
    std::uint32_t m_nextChunk = 0; // the next chunk to take
    std::uint32_t m_walked = 0;    // chunks walked
    unsigned m_cuttersWaiting = 0;
    bool m_stopped = false;
};
