#include "core/FormTable.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kTextBlockSize = 16 * 1024;

std::uint64_t Load8(const char* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, 8);
    return value;
}

// True when the `text.size()` bytes at `stored` equal `text`, a text of 8 bytes or more: two
// overlapping loads from each end decide one of up to 16 bytes without a library call.
bool SameLongText(const char* stored, std::string_view text) {
    const std::size_t n = text.size();
    if (n > 16) {
        return std::memcmp(stored, text.data(), n) == 0;
    }
    return Load8(stored) == Load8(text.data()) && Load8(stored + n - 8) == Load8(text.data() + n - 8);
}

} // namespace

namespace {

template <typename T>
T* AllocateZeroed(std::size_t count) {
    void* memory = std::calloc(count, sizeof(T));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<T*>(memory);
}

} // namespace

FormTable::Segment::Segment(std::size_t size)
    : entries(AllocateZeroed<Entry>(size)), rowsPlusOne(AllocateZeroed<std::uint32_t>(size)) {}

FormTable::Index::Index(std::size_t size) : slots(std::make_unique<Slot[]>(size)), mask(size - 1) {}

FormTable::FormTable() {
    for (Shard& shard : m_shards) {
        shard.indexes.push_back(std::make_unique<Index>(64));
        shard.index.store(shard.indexes.back().get(), std::memory_order_release);
    }
    new (&SegmentFor(0).entries.get()[0]) Entry{};
    m_shards[0].size = 1; // id 0: the empty text, never in the index
}

FormTable::Segment& FormTable::SegmentFor(std::uint32_t id) {
    const std::uint32_t segment = SegmentOf(id);
    if (Segment* made = m_segments[segment].load(std::memory_order_acquire)) {
        return *made;
    }
    const std::lock_guard lock(m_segmentMutex);
    if (!m_ownedSegments[segment]) {
        m_ownedSegments[segment] = std::make_unique<Segment>(std::size_t{1} << (kFirstSegmentBits + segment));
        m_segments[segment].store(m_ownedSegments[segment].get(), std::memory_order_release);
    }
    return *m_ownedSegments[segment];
}

FormTable::~FormTable() = default;

std::uint32_t FormTable::Find(const Index& index, std::string_view text, std::uint32_t hash, std::uint64_t head) const {
    for (std::size_t i = hash & index.mask;; i = (i + 1) & index.mask) {
        const std::uint64_t tag = index.slots[i].tag.load(std::memory_order_acquire);
        if (tag == 0) {
            return 0;
        }
        const std::uint64_t slotHead = index.slots[i].head.load(std::memory_order_relaxed);
        if (static_cast<std::uint32_t>(tag >> 32) != hash || slotHead != head) {
            continue;
        }
        const auto id = static_cast<std::uint32_t>(tag);
        if (text.size() <= kHeadBytes) {
            return id;
        }
        if (text.size() >= 255 && At(id).size != text.size()) {
            continue; // the length in the slot stops at 255
        }
        if (SameLongText(index.slots[i].text.load(std::memory_order_relaxed), text)) {
            return id;
        }
    }
}

std::uint32_t FormTable::Intern(std::string_view text, std::uint32_t hash, std::size_t readable) {
    if (text.empty()) {
        return 0;
    }
    Shard& shard = ShardOf(m_shards, hash);
    const std::uint64_t head = HeadOf(text, readable);
    if (const std::uint32_t found = Find(*shard.index.load(std::memory_order_acquire), text, hash, head); found != 0) {
        return found;
    }
    const std::lock_guard lock(shard.mutex);
    Index* index = shard.index.load(std::memory_order_relaxed);
    if (const std::uint32_t found = Find(*index, text, hash, head); found != 0) {
        return found; // interned meanwhile, or in an index that replaced the one read above
    }
    const std::uint32_t id = shard.size++ * kShards + (hash >> (32 - kShardBits));
    const std::uint32_t segment = SegmentOf(id);
    Entry& entry = *new (SegmentFor(id).entries.get() + (id - SegmentStart(segment))) Entry{};
    entry.data = Store(shard, text);
    entry.size = static_cast<std::uint32_t>(text.size());

    if (4 * std::size_t{shard.size} > 3 * (index->mask + 1)) { // at most three quarters full
        auto grown = std::make_unique<Index>(2 * (index->mask + 1));
        for (std::size_t i = 0; i <= index->mask; ++i) {
            if (const std::uint64_t tag = index->slots[i].tag.load(std::memory_order_relaxed); tag != 0) {
                AddToIndex(*grown, tag, index->slots[i].head.load(std::memory_order_relaxed),
                           index->slots[i].text.load(std::memory_order_relaxed));
            }
        }
        index = grown.get();
        shard.indexes.push_back(std::move(grown));
        shard.index.store(index, std::memory_order_release);
    }
    AddToIndex(*index, TagOf(hash, id), head, entry.data);
    return id;
}

void FormTable::AddToIndex(Index& index, std::uint64_t tag, std::uint64_t head, const char* text) {
    std::size_t i = static_cast<std::uint32_t>(tag >> 32) & index.mask;
    while (index.slots[i].tag.load(std::memory_order_relaxed) != 0) {
        i = (i + 1) & index.mask;
    }
    index.slots[i].head.store(head, std::memory_order_relaxed);
    index.slots[i].text.store(text, std::memory_order_relaxed);
    index.slots[i].tag.store(tag, std::memory_order_release);
}

const char* FormTable::Store(Shard& shard, std::string_view text) {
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
