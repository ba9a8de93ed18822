#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

// The open-addressing table under the analysis' hash indexes: slots in a power-of-two array, found by linear
// probing from the slot a 32-bit hash names, the table at most half full and doubled when one more entry
// would make it fuller. What a slot holds and how a key is compared is the user's: the table only walks the
// probe sequence, places slots and moves them when it grows.
//
// A Slot is a small aggregate whose all-zero bytes are a free slot, with `bool Free() const`. A slot that
// other threads read while it is written gives itself `Slot Read() const` and `void Write(const Slot&)`
// (atomic accesses, the field that marks it used written last), which the table then uses for every copy.
// The slots are zeroed when the table is made, all at once: left to fault in where they are first read,
// each page would cost two faults, taken by whichever thread reads it (the parallel walk ran 1.5 x slower
// on 10 MB so).
template <typename Slot>
class ProbingTable {
public:
    // A table of `size` slots (rounded up to a power of two, at least 2).
    explicit ProbingTable(std::size_t size = 64)
        : m_slots(std::make_unique<Slot[]>(SlotsFor(size))), m_mask(SlotsFor(size) - 1) {}

    // The first slot of the probe sequence of `hash` that is free or for which `matches(slot)` is true.
    // `matches` sees only used slots. A free slot returned is where the key would be placed (see Fill).
    template <typename Matches>
    [[gnu::always_inline]] Slot& Probe(std::uint32_t hash, Matches matches) const {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.Free() || matches(slot)) {
                return slot;
            }
        }
    }
    // The used slot of that sequence for which `matches` is true, or nullptr. Each slot is read as free
    // once: a free slot that another thread fills meanwhile must not pass for the slot looked for.
    template <typename Matches>
    [[gnu::always_inline]] Slot* Find(std::uint32_t hash, Matches matches) const {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.Free()) {
                return nullptr;
            }
            if (matches(slot)) {
                return &slot;
            }
        }
    }

    // The free slot where an entry under `hash` goes whose key no slot holds.
    Slot& FreeSlot(std::uint32_t hash) const {
        return Probe(hash, [](const Slot&) { return false; });
    }

    // Hints that `hash` will be looked up soon, so its first slot is fetched into the cache; changes nothing.
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & m_mask]); }

    // Whether one more entry still leaves the table at most half full.
    bool HasRoomForOneMore() const { return 2 * (m_used + 1) <= Size(); }
    // Makes room for one more entry, doubling the table when it has none (every slot placed anew under
    // `hashOf(slot)`). Returns whether it grew, which moves every slot: a slot reference held is then void.
    template <typename HashOf>
    bool MakeRoom(HashOf hashOf) {
        if (HasRoomForOneMore()) {
            return false;
        }
        *this = Grown(hashOf);
        return true;
    }
    // Makes room for `entries` entries in all, so that filing them moves nothing.
    template <typename HashOf>
    void Reserve(std::size_t entries, HashOf hashOf) {
        if (2 * entries > Size()) {
            *this = Resized(std::bit_ceil(2 * entries), hashOf);
        }
    }
    // A copy of this table twice the size, every slot placed anew under `hashOf(slot)`; this one stays as it
    // is, so that readers of it may go on reading.
    template <typename HashOf>
    ProbingTable Grown(HashOf hashOf) const {
        return Resized(2 * Size(), hashOf);
    }

    // Files `slot` in `free`, a free slot Probe returned since the table last changed size.
    void Fill(Slot& free, const Slot& slot) {
        Write(free, slot);
        ++m_used;
    }
    // Files `slot` under `hash`, whose key no slot holds, making room first (see MakeRoom).
    template <typename HashOf>
    Slot& Add(std::uint32_t hash, const Slot& slot, HashOf hashOf) {
        MakeRoom(hashOf);
        Slot& free = FreeSlot(hash);
        Fill(free, slot);
        return free;
    }
    // Frees `used`, a used slot of this table, and moves the slots after it in its run up where their probe
    // sequences allow, so that every other key is still found (a table a single thread uses).
    template <typename HashOf>
    void Empty(Slot& used, HashOf hashOf) {
        std::size_t hole = static_cast<std::size_t>(&used - m_slots.get());
        for (std::size_t i = (hole + 1) & m_mask; !m_slots[i].Free(); i = (i + 1) & m_mask) {
            // The slot at i may fill the hole when the hole lies on its way from its first slot to i.
            const std::size_t first = hashOf(m_slots[i]) & m_mask;
            if (((i - first) & m_mask) >= ((i - hole) & m_mask)) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{};
        --m_used;
    }

    // Slots in all, and those in use.
    std::size_t Size() const { return m_mask + 1; }
    std::size_t Used() const { return m_used; }

private:
    static Slot Read(const Slot& slot) {
        if constexpr (requires { slot.Read(); }) {
            return slot.Read();
        } else {
            return slot;
        }
    }
    static void Write(Slot& to, const Slot& from) {
        if constexpr (requires { to.Write(from); }) {
            to.Write(from);
        } else {
            to = from;
        }
    }
    static std::size_t SlotsFor(std::size_t size) { return std::bit_ceil(size < 2 ? std::size_t{2} : size); }
    template <typename HashOf>
    ProbingTable Resized(std::size_t size, HashOf hashOf) const {
        ProbingTable resized(size);
        for (std::size_t i = 0; i <= m_mask; ++i) {
            if (const Slot slot = Read(m_slots[i]); !slot.Free()) {
                resized.Fill(resized.FreeSlot(hashOf(slot)), slot);
            }
        }
        return resized;
    }

    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_mask;
    // On a cache line apart from what every lookup reads: filing entries on one thread would otherwise
    // slow the lookups of others.
    alignas(64) std::size_t m_used = 0;
};
