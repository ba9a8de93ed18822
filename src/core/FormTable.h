#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/ProbingTable.h"
#include "core/TextHash.h"
#include "core/ZeroedArray.h"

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

    // One interned text. `data` and `size` are fixed once handed out; the other fields start at 0. A
    // walk and its cutting threads share them through atomic_ref: `rowPlusOne` and `ownSince` are set
    // by the walk alone, `memoPlusOne` and the keys by any thread (each always to the same value, whoever
    // sets it).
    struct alignas(64) Entry {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t rowPlusOne = 0;                // 1 + the first vocabulary row whose entry text this is
        std::uint32_t ownSince = 0;                  // the number of the word that made that row (0: before the run)
        std::uint32_t memoPlusOne = 0;               // 1 + the row a word of this form not at a sentence start is found
                                                     // on while the form itself is no entry (see WordCutter)
        std::array<std::uint32_t, kKeyCount> keys{}; // 1 + the id of each key, 0 while it is not made

        std::string_view Text() const { return {data, size}; }
    };

    // What Intern found: the id and its row, kept in the index beside it, so that a lookup that needs no
    // more than these reads nothing else. The row, once set, stays, but a lookup may miss it: for a moment
    // after the walk set it, or for good after the index grew at that moment. The entry holds it for certain.
    struct Interned {
        std::uint32_t id;
        int row; // the row of the id (RowOf), or -1
    };

    // Room in the index for about `expectedTexts` texts from the start; it grows past that when it has to.
    explicit FormTable(std::size_t expectedTexts = 0);
    FormTable(const FormTable&) = delete;
    FormTable& operator=(const FormTable&) = delete;
    ~FormTable();

    // The id of `text`, interning a copy when it is new, with its row; `hash` must be
    // text_hash::Hash(text). Id 0 for the empty text. Safe from any thread. `text` may be followed by
    // readable bytes (`readable` of them counted from its start, at least its size), which lets short
    // texts be compared at once.
    Interned InternWithRow(std::string_view text, std::uint32_t hash, std::size_t readable) {
        if (text.empty()) {
            return Interned{0, -1};
        }
        const Heads heads = HeadsOf(text, readable);
        const Index& index = *m_shards[hash >> (32 - kShardBits)].index.load(std::memory_order_acquire);
        if (const Slot* slot = Find(index, text, hash, heads)) {
            return InternedAt(*slot);
        }
        return InternNew(text, hash, heads);
    }
    std::uint32_t Intern(std::string_view text, std::uint32_t hash, std::size_t readable) {
        return InternWithRow(text, hash, readable).id;
    }
    // The same for a text not followed by readable bytes, hashed here.
    std::uint32_t Intern(std::string_view text) { return Intern(text, text_hash::Hash(text), text.size()); }

    // Fetches the index slot of `hash` into the cache; changes nothing.
    void Prefetch(std::uint32_t hash) const {
        const Index* index = m_shards[hash >> (32 - kShardBits)].index.load(std::memory_order_acquire);
        index->slots.Prefetch(hash);
    }

    // The entry of `id`, which must have come from Intern (or be 0), and its row. Safe from any thread
    // that got the id from Intern or, with the usual hand-over (a mutex), from a thread that did.
    Entry& At(std::uint32_t id) const {
        const std::uint32_t segment = SegmentOf(id);
        return m_segments[segment].load(std::memory_order_acquire)[id - SegmentStart(segment)];
    }

    // Fetches the entry of `id` into the cache; changes nothing.
    void PrefetchEntry(std::uint32_t id) const { __builtin_prefetch(&At(id)); }

    // The first vocabulary row whose entry text is the text of `id`, or -1 (always for id 0). The walk
    // alone sets rows; any thread may read them, and then sees what the walk did before it set the row.
    int RowOf(std::uint32_t id) const {
        return static_cast<int>(std::atomic_ref(At(id).rowPlusOne).load(std::memory_order_acquire)) - 1;
    }
    // Makes `row` the row of `id` (which has none yet), made at word number `wordNumber`.
    void SetRow(std::uint32_t id, int row, std::uint32_t wordNumber);

private:
    // Entries live in segments of doubling size (1024, 2048, ...), so none ever moves.
    static constexpr unsigned kFirstSegmentBits = 10;
    static constexpr std::size_t kSegmentCount = 22;
    static std::uint32_t SegmentOf(std::uint32_t id) {
        return static_cast<std::uint32_t>(std::bit_width((id >> kFirstSegmentBits) + 1u) - 1);
    }
    static std::uint32_t SegmentStart(std::uint32_t segment) { return ((1u << segment) - 1u) << kFirstSegmentBits; }

    // One slot of the index, half a cache line. `id` is 0 for a free slot, else the id of its text; `rowPlusOne` is its
    // row plus one (0: none). `head` holds the text's first 8 bytes and `tail` its bytes 8 to 14, zero after its end,
    // with the text's length (255 for longer texts) in the top byte, so a text of up to 15 bytes is compared in the
    // slot alone. Readers and the thread filling a slot share it through atomic_ref; `id`, which makes it used, is
    // written last.
    struct alignas(32) Slot {
        std::uint32_t hash;
        std::uint32_t id;
        std::uint64_t head;
        std::uint64_t tail;
        std::uint32_t rowPlusOne;

        bool Free() const { return Load(id, std::memory_order_acquire) == 0; }
        Slot Read() const {
            const std::uint32_t used = Load(id, std::memory_order_acquire);
            return Slot{Load(hash), used, Load(head), Load(tail), Load(rowPlusOne)};
        }
        void Write(const Slot& from) {
            Store(hash, from.hash);
            Store(head, from.head);
            Store(tail, from.tail);
            Store(rowPlusOne, from.rowPlusOne);
            Store(id, from.id, std::memory_order_release);
        }
    };
    template <typename T>
    static T Load(const T& field, std::memory_order order = std::memory_order_relaxed) {
        return std::atomic_ref(const_cast<T&>(field)).load(order); // atomic_ref takes no const object
    }
    template <typename T>
    static void Store(T& field, T value, std::memory_order order = std::memory_order_relaxed) {
        std::atomic_ref(field).store(value, order);
    }
    static std::uint32_t HashOf(const Slot& slot) { return slot.hash; }
    static constexpr std::size_t kInSlotBytes = 15;
    // The text's head and tail words as a slot holds them.
    struct Heads {
        std::uint64_t head;
        std::uint64_t tail;
    };
    static Heads HeadsOf(std::string_view text, std::size_t readable) {
        const std::size_t n = text.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (readable >= 16) {
            std::memcpy(&head, text.data(), 8); // two loads; the bytes after the text are masked off
            std::memcpy(&tail, text.data() + 8, 8);
        } else {
            std::memcpy(&head, text.data(), n < 8 ? n : 8);
            if (n > 8) {
                std::memcpy(&tail, text.data() + 8, n - 8 < 8 ? n - 8 : 8);
            }
        }
        head = LowBytes(head, n);
        tail = LowBytes(tail, n > kInSlotBytes ? kInSlotBytes - 8 : (n > 8 ? n - 8 : 0));
        return Heads{head, tail | std::uint64_t{n < 255 ? n : 255} << 56};
    }
    // The low `bytes` bytes of `word` (0 to 8).
    static std::uint64_t LowBytes(std::uint64_t word, std::size_t bytes) {
        return bytes >= 8 ? word : word & ((std::uint64_t{1} << (8 * bytes)) - 1);
    }

    // A full index is replaced by one twice its size; the old one stays readable, and a reader that
    // misses in it tries again under the mutex. On a cache line of its own, since every lookup reads it.
    struct alignas(64) Index {
        ProbingTable<Slot> slots;
    };

    // The table is split by the hash's top bits into shards that intern on their own, so that threads
    // meeting new texts seldom wait for each other. Shard s hands out the ids s, s + kShards, ...
    static constexpr unsigned kShardBits = 4;
    static constexpr std::uint32_t kShards = 1u << kShardBits;
    struct Shard {
        // Read by every lookup, on a cache line of its own: interning a new text changes what lies below.
        alignas(64) std::atomic<Index*> index{nullptr};
        // Everything below is changed under `mutex` only.
        alignas(64) std::mutex mutex;
        std::vector<std::unique_ptr<Index>> indexes; // the current one last
        std::vector<std::unique_ptr<char[]>> texts;
        char* textFree = nullptr;
        std::size_t textLeft = 0;
        std::uint32_t size = 0; // ids handed out
    };
    static Shard& ShardOf(std::array<Shard, kShards>& shards, std::uint32_t hash) {
        return shards[hash >> (32 - kShardBits)];
    }

    // The slot of `text` in `index`, or nullptr.
    Slot* Find(const Index& index, std::string_view text, std::uint32_t hash, const Heads& heads) const {
        return index.slots.Find(hash, [this, text, hash, &heads](const Slot& slot) {
            return Load(slot.hash) == hash && Load(slot.head) == heads.head && Load(slot.tail) == heads.tail &&
                   (text.size() <= kInSlotBytes || SameLongText(Load(slot.id), text));
        });
    }
    // True when the text of `id` is `text`, of more than kInSlotBytes bytes.
    bool SameLongText(std::uint32_t id, std::string_view text) const;
    // What InternWithRow gives for `slot`.
    static Interned InternedAt(const Slot& slot) {
        return Interned{Load(slot.id), static_cast<int>(Load(slot.rowPlusOne, std::memory_order_acquire)) - 1};
    }
    // InternWithRow for a text not found in the index read without the lock.
    Interned InternNew(std::string_view text, std::uint32_t hash, const Heads& heads);
    static const char* KeepText(Shard& shard, std::string_view text);
    // Calls change(slot) on the slot of `id` in its shard's current index.
    template <typename Change>
    void ChangeSlot(std::uint32_t id, Change change);
    // The first entry of the segment that holds `id`, made when it is the first id there.
    Entry* SegmentFor(std::uint32_t id);

    // The first entry of each segment made: read on every lookup, so it points at the entries themselves.
    std::array<std::atomic<Entry*>, kSegmentCount> m_segments{};
    std::array<Shard, kShards> m_shards;
    std::mutex m_segmentMutex;
    // The segments' memory, zeroed (only the pages of entries in use are ever touched), each entry
    // constructed as its id is handed out; under m_segmentMutex.
    std::array<ZeroedArray<Entry>, kSegmentCount> m_ownedSegments;
};
