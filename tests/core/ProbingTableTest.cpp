#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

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

TEST(ProbingTable, EmptiedInAnyOrderKeepsEveryOtherKey) {
    // Growth places the keys anew in slot order, so the order of filling says nothing about their places.
    const struct {
        const char* name;
        std::uint32_t step; // keys are emptied in the order k * step mod 301, for k = 1..300
    } cases[] = {{"last filled first", 300}, {"first filled first", 1}, {"scattered", 97}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbingTable<Slot> table(8);
        for (std::uint32_t key = 1; key <= 300; ++key) {
            table.Add(Crowded(key), Slot{key, key}, HashOf);
        }
        std::vector<bool> emptied(301);
        for (std::uint32_t k = 1; k <= 300; ++k) {
            const std::uint32_t key = k * c.step % 301;
            Slot* slot = table.Find(Crowded(key), [key](const Slot& s) { return s.key == key; });
            ASSERT_NE(slot, nullptr) << key;
            table.Empty(*slot, HashOf);
            emptied[key] = true;
            for (std::uint32_t other = 1; other <= 300; ++other) {
                ASSERT_EQ(Find(table, other) == nullptr, emptied[other]) << "after emptying " << key << ": " << other;
            }
        }
        EXPECT_EQ(table.Used(), 0u);
        EXPECT_EQ(table.Size(), 1024u) << "the room is kept";
    }
}

// A free slot that another thread fills right after a lookup has read it: free at its first read, used after.
struct FilledMeanwhile {
    std::uint32_t key;
    mutable std::uint32_t reads;
    bool Free() const { return key == 0 && reads++ == 0; }
};

TEST(ProbingTable, ASlotFilledDuringALookupEndsItAsFree) {
    // Reading the slot's freeness twice once handed such a slot back as the one looked for: the parallel walk
    // then counted a word on the row of another text.
    const ProbingTable<FilledMeanwhile> table(8);
    EXPECT_EQ(table.Find(3, [](const FilledMeanwhile&) { return false; }), nullptr);
}

} // namespace
