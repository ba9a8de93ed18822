#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/TextHash.h"

// The texts of one analysis run interned into dense ids, from many threads at once: the written
// forms of the words and every key a form may be looked up under (its lower-cased form, its stem
// proposals, the answers the user gave). Id 0 is the empty text. Each id carries the vocabulary row
// whose entry text it is (-1 while there is none), and each written form the ids of its keys.
//
// Looking up a text that is already interned takes no lock; interning a new one takes a mutex. An
// entry, once handed out, stays at its address and keeps its text for the table's lifetime.
class FormTable {
public:
    // Where a key stands in Entry::keys: kLowerCased, then one slot per guessed class of the word as
    // written (kAsWritten + class slot) and of the lower-cased word (kFromLowerCased + class slot).
    static constexpr std::size_t kLowerCased = 0;
    static constexpr std::size_t kAsWritten = 1;
    static constexpr std::size_t kFromLowerCased = 5;
    static constexpr std::size_t kKeyCount = 9;

    struct Entry {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::array<std::uint32_t, kKeyCount> keys{}; // 1 + the id of each key, 0 while it is not made

        std::string_view Text() const { return {data, size}; }
    };

    FormTable();
    FormTable(const FormTable&) = delete;
    FormTable& operator=(const FormTable&) = delete;
    ~FormTable();

    // The id of `text`, interning a copy when it is new; `hash` must be text_hash::Hash(text). Id 0
    // for the empty text. Safe from any thread. `text` may be followed by readable bytes (`readable`
    // of them counted from its start, at least its size), which lets short texts be compared at once.
    std::uint32_t Intern(std::string_view text, std::uint32_t hash, std::size_t readable);
    // The same for a text not followed by readable bytes, hashed here.
    std::uint32_t Intern(std::string_view text) { return Intern(text, text_hash::Hash(text), text.size()); }

    // Fetches the index slot of `hash` into the cache; changes nothing.
    void Prefetch(std::uint32_t hash) const {
        const Index* index = m_shards[hash >> (32 - kShardBits)].index.load(std::memory_order_relaxed);
        __builtin_prefetch(&index->slots[hash & index->mask]);
    }

    // The entry of `id`, which must have come from Intern (or be 0), and its row. Safe from any thread
    // that got the id from Intern or, with the usual hand-over (a mutex), from a thread that did.
    Entry& At(std::uint32_t id) const {
        const std::uint32_t segment = SegmentOf(id);
        return m_segments[segment].load(std::memory_order_acquire)->entries.get()[id - SegmentStart(segment)];
    }
    // Fetches the row of `id` into the cache; changes nothing.
    void PrefetchRow(std::uint32_t id) const { __builtin_prefetch(&RowPlusOne(id)); }

    // The first vocabulary row whose entry text is the text of `id`, or -1 (always for id 0). One
    // thread alone (the walk) reads and sets rows.
    int RowOf(std::uint32_t id) const { return static_cast<int>(RowPlusOne(id)) - 1; }
    void SetRow(std::uint32_t id, int row) { RowPlusOne(id) = static_cast<std::uint32_t>(row) + 1; }

private:
    // Entries live in segments of doubling size (1024, 2048, ...), so none ever moves.
    static constexpr unsigned kFirstSegmentBits = 10;
    static constexpr std::size_t kSegmentCount = 22;
    static std::uint32_t SegmentOf(std::uint32_t id) {
        return static_cast<std::uint32_t>(std::bit_width((id >> kFirstSegmentBits) + 1u) - 1);
    }
    static std::uint32_t SegmentStart(std::uint32_t segment) { return ((1u << segment) - 1u) << kFirstSegmentBits; }

    // Zeroed memory straight from the system: only the pages of entries in use are ever touched.
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    struct Segment {
        explicit Segment(std::size_t size);
        std::unique_ptr<Entry, FreeMemory> entries; // constructed one by one as ids are handed out
        std::unique_ptr<std::uint32_t, FreeMemory> rowsPlusOne;
    };
    std::uint32_t& RowPlusOne(std::uint32_t id) const {
        const std::uint32_t segment = SegmentOf(id);
        return m_segments[segment].load(std::memory_order_acquire)->rowsPlusOne.get()[id - SegmentStart(segment)];
    }

    // One slot of the open-addressing index. `tag` is 0 for a free slot, else the text's hash above its
    // id. `head` holds the text's first 7 bytes (zero after its end) and, in its top byte, the text's
    // length (255 for longer texts), so a text of up to 7 bytes is compared in the slot alone; `text` is the stored
    // text, so a longer one is compared without reading its entry.
    struct Slot {
        std::atomic<std::uint64_t> tag{0};
        std::atomic<std::uint64_t> head{0};
        std::atomic<const char*> text{nullptr};
    };
    static constexpr std::size_t kHeadBytes = 7;
    static std::uint64_t HeadOf(std::string_view text, std::size_t readable) {
        std::uint64_t head = 0;
        if (readable >= 8) {
            std::memcpy(&head, text.data(), 8); // one load; the bytes after the text are masked off
        } else {
            std::memcpy(&head, text.data(), text.size() < kHeadBytes ? text.size() : kHeadBytes);
        }
        const std::size_t kept = text.size() < kHeadBytes ? text.size() : kHeadBytes;
        head &= (std::uint64_t{1} << (8 * kept)) - 1;
        const std::uint64_t length = text.size() < 255 ? text.size() : 255;
        return head | length << 56;
    }

    // A full index is replaced by one twice its size; the old one stays readable, and a reader that
    // misses in it tries again under the mutex.
    struct Index {
        explicit Index(std::size_t size);
        std::unique_ptr<Slot[]> slots;
        std::size_t mask;
    };

    // The table is split by the hash's top bits into shards that intern on their own, so that threads
    // meeting new texts seldom wait for each other. Shard s hands out the ids s, s + kShards, ...
    static constexpr unsigned kShardBits = 4;
    static constexpr std::uint32_t kShards = 1u << kShardBits;
    struct Shard {
        std::atomic<Index*> index{nullptr};
        // Everything below is changed under `mutex` only.
        std::mutex mutex;
        std::vector<std::unique_ptr<Index>> indexes; // the current one last
        std::vector<std::unique_ptr<char[]>> texts;
        char* textFree = nullptr;
        std::size_t textLeft = 0;
        std::uint32_t size = 0; // ids handed out
    };
    static Shard& ShardOf(std::array<Shard, kShards>& shards, std::uint32_t hash) {
        return shards[hash >> (32 - kShardBits)];
    }

    std::uint32_t Find(const Index& index, std::string_view text, std::uint32_t hash, std::uint64_t head) const;
    static void AddToIndex(Index& index, std::uint64_t tag, std::uint64_t head, const char* text);
    static std::uint64_t TagOf(std::uint32_t hash, std::uint32_t id) { return std::uint64_t{hash} << 32 | id; }
    static const char* Store(Shard& shard, std::string_view text);
    // The segment that holds `id`, made when it is the first id there.
    Segment& SegmentFor(std::uint32_t id);

    std::array<std::atomic<Segment*>, kSegmentCount> m_segments{};
    std::array<Shard, kShards> m_shards;
    std::mutex m_segmentMutex;
    std::array<std::unique_ptr<Segment>, kSegmentCount> m_ownedSegments; // under m_segmentMutex
};
