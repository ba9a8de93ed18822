#include "core/FormTable.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kTextBlockSize = 16 * 1024;

} // namespace

FormTable::FormTable(std::size_t expectedTexts) {
    // Each shard's index at most half full with its share of the texts: an index that grows keeps the
    // ones before it, and every one of them is fresh memory to fault in.
    const std::size_t perShard = std::bit_ceil(std::max<std::size_t>(64, 2 * expectedTexts / kShards));
    for (Shard& shard : m_shards) {
        shard.indexes.push_back(std::make_unique<Index>(Index{ProbingTable<Slot>(perShard)}));
        shard.index.store(shard.indexes.back().get(), std::memory_order_release);
    }
    new (SegmentFor(0)) Entry{};
    m_shards[0].size = 1; // id 0: the empty text, never in the index
}

FormTable::Entry* FormTable::SegmentFor(std::uint32_t id) {
    // Id 5000 lies in segment 2, which starts at id 3072 and holds 4096 entries.
    const std::uint32_t segment = SegmentOf(id);
    if (Entry* made = m_segments[segment].load(std::memory_order_acquire)) {
        return made;
    }
    const std::lock_guard lock(m_segmentMutex);
    ZeroedArray<Entry>& owned = m_ownedSegments[segment];
    // Looked at again under the mutex: another shard's thread may have made the segment since the
    // load above.
    if (owned.data() == nullptr) {
        owned = ZeroedArray<Entry>(std::size_t{1} << (kFirstSegmentBits + segment)); // on a cache line each
        m_segments[segment].store(owned.data(), std::memory_order_release);
    }
    return owned.data();
}

FormTable::~FormTable() = default;

// A slot shows only the first 15 bytes and caps the length at 255, so texts of 300 and 400 bytes
// can look alike there; the entry decides.
bool FormTable::SameLongText(std::uint32_t id, std::string_view text) const {
    const Entry& entry = At(id);
    return entry.size == text.size() && std::memcmp(entry.data, text.data(), text.size()) == 0;
}

FormTable::Interned FormTable::InternNew(std::string_view text, std::uint32_t hash, const Heads& heads) {
    Shard& shard = ShardOf(m_shards, hash);
    const std::lock_guard lock(shard.mutex);
    Index* index = shard.index.load(std::memory_order_relaxed);
    if (const Slot* slot = Find(*index, text, hash, heads)) {
        return InternedAt(*slot); // interned meanwhile, or in an index that replaced the one read above
    }
    const std::uint32_t id = shard.size++ * kShards + (hash >> (32 - kShardBits));
    const std::uint32_t segment = SegmentOf(id);
    Entry& entry = *new (SegmentFor(id) + (id - SegmentStart(segment))) Entry{};
    entry.data = KeepText(shard, text);
    entry.size = static_cast<std::uint32_t>(text.size());

    if (!index->slots.HasRoomForOneMore()) {
        shard.indexes.push_back(std::make_unique<Index>(Index{index->slots.Grown(HashOf)}));
        index = shard.indexes.back().get();
        shard.index.store(index, std::memory_order_release);
    }
    index->slots.Fill(index->slots.FreeSlot(hash), Slot{hash, id, heads.head, heads.tail, 0});
    return Interned{id, -1};
}

void FormTable::SetRow(std::uint32_t id, int row, std::uint32_t wordNumber) {
    Entry& entry = At(id);
    entry.ownSince = wordNumber;
    const auto rowPlusOne = static_cast<std::uint32_t>(row) + 1;
    std::atomic_ref(entry.rowPlusOne).store(rowPlusOne, std::memory_order_release);
    ChangeSlot(id, [rowPlusOne](Slot& slot) { Store(slot.rowPlusOne, rowPlusOne, std::memory_order_release); });
}

template <typename Change>
void FormTable::ChangeSlot(std::uint32_t id, Change change) {
    // Without the lock: an index that grows meanwhile may copy the slot as it was, and the change is
    // lost there. What the slot holds only saves reading the entry, which holds the same.
    const std::string_view text = At(id).Text();
    const std::uint32_t hash = text_hash::Hash(text);
    const Index& index = *ShardOf(m_shards, hash).index.load(std::memory_order_acquire);
    change(*Find(index, text, hash, HeadsOf(text, text.size())));
}

const char* FormTable::KeepText(Shard& shard, std::string_view text) {
    if (text.size() > shard.textLeft) {
        const std::size_t size = std::max(kTextBlockSize, text.size());
        shard.texts.push_back(std::make_unique_for_overwrite<char[]>(size));
        shard.textFree = shard.texts.back().get();
        shard.textLeft = size;
    }
    char* stored = shard.textFree;
    std::memcpy(stored, text.data(), text.size());
    shard.textFree += text.size();
    shard.textLeft -= text.size();
    return stored;
}
