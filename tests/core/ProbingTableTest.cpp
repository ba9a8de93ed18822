#include <cstdint>
#include <gtest/gtest.h>

#include "core/ProbingTable.h"

namespace {

// A key and its value; key 0 marks a free slot.
struct Slot {
    std::uint32_t key;
    std::uint32_t value;
    bool Free() const { return key == 0; }
};

// Keys 1..n under few hashes, so that their probe sequences run into each other and across the table's end.
std::uint32_t Crowded(std::uint32_t key) {
    return 0xFFFFFFF0u + key % 5;
}
std::uint32_t HashOf(const Slot& slot) {
    return Crowded(slot.key);
}

const Slot* Find(const ProbingTable<Slot>& table, std::uint32_t key) {
    return table.Find(Crowded(key), [key](const Slot& slot) { return slot.key == key; });
}

TEST(ProbingTable, GrowsByDoublingAndLeavesTheOldCopyReadable) {
    ProbingTable<Slot> table(8);
    std::size_t grownAt = 0;
    for (std::uint32_t key = 1; key <= 300; ++key) {
        const std::size_t before = table.Size();
        table.Add(Crowded(key), Slot{key, 10 * key}, HashOf);
        if (table.Size() != before) {
            EXPECT_EQ(table.Size(), 2 * before);
            EXPECT_GT(2 * key, before) << "grew before it was half full";
            ++grownAt;
        }
        ASSERT_LE(2 * table.Used(), table.Size());
    }
    EXPECT_EQ(grownAt, 7u); // 8 -> 1024
    const ProbingTable<Slot> grown = table.Grown(HashOf);
    EXPECT_EQ(grown.Size(), 2 * table.Size());
    const ProbingTable<Slot>& old = table;
    for (std::uint32_t key = 1; key <= 300; ++key) {
        SCOPED_TRACE(key);
        for (const ProbingTable<Slot>* t : {&old, &grown}) {
            const Slot* slot = Find(*t, key);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->value, 10 * key);
        }
    }
    EXPECT_EQ(Find(grown, 301), nullptr);
}

TEST(ProbingTable, EmptiedInReverseOrderKeepsTheKeysFiledBefore) {
    ProbingTable<Slot> table(64);
    table.Reserve(40, HashOf);
    ASSERT_EQ(table.Size(), 128u);
    for (std::uint32_t key = 1; key <= 40; ++key) {
        Slot& free = table.Probe(Crowded(key), [key](const Slot& slot) { return slot.key == key; });
        ASSERT_TRUE(free.Free());
        table.Fill(free, Slot{key, key});
    }
    for (std::uint32_t key = 40; key >= 1; --key) {
        SCOPED_TRACE(key);
        Slot* slot = table.Find(Crowded(key), [key](const Slot& s) { return s.key == key; });
        ASSERT_NE(slot, nullptr);
        table.Empty(*slot);
        EXPECT_EQ(Find(table, key), nullptr);
        if (key > 1) {
            EXPECT_NE(Find(table, key - 1), nullptr);
            EXPECT_NE(Find(table, 1), nullptr);
        }
    }
    EXPECT_EQ(table.Used(), 0u);
    EXPECT_EQ(table.Size(), 128u) << "reserved room is kept";
}

} // namespace
