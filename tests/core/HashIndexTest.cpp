#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "core/HashIndex.h"

namespace {

// Rows 0..n-1 filed under hashes that spread over the whole 32 bits.
std::uint32_t SpreadHash(int row) {
    return static_cast<std::uint32_t>(row) * 2654435761u;
}

TEST(HashIndex, FindsEveryRowAsItGrows) {
    HashIndex index;
    constexpr int kRows = 5000;
    for (int row = 0; row < kRows; ++row) {
        index.Add(SpreadHash(row), row);
        ASSERT_EQ(index.Find(SpreadHash(row), [row](int candidate) { return candidate == row; }), row);
    }
    EXPECT_EQ(index.size(), static_cast<std::size_t>(kRows));
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(index.Find(SpreadHash(row), [row](int candidate) { return candidate == row; }), row);
        ASSERT_EQ(index.Find(SpreadHash(row) ^ 0x80000000u, [](int) { return true; }), -1);
        ASSERT_EQ(index.Find(SpreadHash(row), [](int) { return false; }), -1);
    }
}

TEST(HashIndex, TellsRowsOfOneHashApartOnlyThroughTheTest) {
    HashIndex index;
    // Hashes 63 and 127 share the last slot of the first 64 and run over into slot 0, where hash 0 sits too.
    const struct {
        std::uint32_t hash;
        int row;
    } filed[] = {{63, 0}, {127, 1}, {63, 2}, {0, 3}, {127, 4}, {63, 5}};
    for (const auto& f : filed) {
        index.Add(f.hash, f.row);
    }
    for (int more = 6; more < 200; ++more) { // grows the index past its first size
        index.Add(5, more);
    }
    const struct {
        const char* name;
        std::uint32_t hash;
        int wanted; // the row the test accepts, -1 for none
        int expected;
        std::vector<int> filedUnderHash; // every row the test may be offered
    } cases[] = {
        {"one of three rows of one hash", 63, 0, 0, {0, 2, 5}},
        {"another of them", 63, 5, 5, {0, 2, 5}},
        {"no row of that hash passes the test", 63, -1, -1, {0, 2, 5}},
        {"a row of another hash is never offered", 127, 3, -1, {1, 4}},
        {"the hash that shares the slot", 0, 3, 3, {3}},
        {"a hash never filed", 64, 0, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> offered;
        const int found = index.Find(c.hash, [&offered, &c](int row) {
            offered.push_back(row);
            return row == c.wanted;
        });
        EXPECT_EQ(found, c.expected);
        std::sort(offered.begin(), offered.end());
        if (found == -1) {
            EXPECT_EQ(offered, c.filedUnderHash) << "every row of the hash is tried, no other";
        } else {
            EXPECT_TRUE(
                std::includes(c.filedUnderHash.begin(), c.filedUnderHash.end(), offered.begin(), offered.end()));
        }
    }
    for (int row = 6; row < 200; ++row) {
        ASSERT_EQ(index.Find(5, [row](int candidate) { return candidate == row; }), row) << "a long run of one hash";
    }
    index.Prefetch(63); // a hint only
    EXPECT_EQ(index.Find(63, [](int row) { return row == 2; }), 2);
}

} // namespace
