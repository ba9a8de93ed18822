/*
 * Checks how many threads the engine may use: the cores left free according to a load average
 * line, and a number given explicitly, which is kept.
 */
#include <gtest/gtest.h>
#include <string_view>

#include "core/EngineOptions.h"

namespace {

// The figure before the slash counts running threads, the reader included: 5/312 on 15 cores means
// four others, leaving 11. The result never drops below 1, as 16/420 shows, and a line without a
// usable count leaves all cores free.
TEST(EngineOptions, CountsTheCoresNoOtherThreadRunsOn) {
    const struct {
        const char* name;
        std::string_view loadAverage;
        unsigned cores;
        unsigned expected;
    } cases[] = {
        {"a quiet machine: the reader alone runs", "0.00 0.01 0.05 1/312 4711\n", 15, 15},
        {"four other threads running", "3.90 2.10 1.00 5/312 4711\n", 15, 11},
        {"every core busy", "15.20 14.90 12.00 16/420 4711\n", 15, 1},
        {"more threads running than cores", "40.00 30.00 20.00 41/500 4711\n", 15, 1},
        {"no count of running threads", "0.00 0.01 0.05\n", 15, 15},
        {"not a number", "0.00 0.01 0.05 x/312 4711\n", 15, 15},
        {"a number without its total", "0.00 0.01 0.05 7\n", 15, 15},
        {"no thread at all cannot be", "0.00 0.01 0.05 0/312 4711\n", 15, 15},
        {"nothing read", "", 8, 8},
        {"a machine that says it has no cores has one", "0.00 0.01 0.05 3/312 4711\n", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EngineOptions::FreeCores(c.loadAverage, c.cores), c.expected);
    }
}

TEST(EngineOptions, AGivenNumberOfThreadsStands) {
    const EngineOptions three{EngineOptions::Engine::Automatic, 3};
    EXPECT_EQ(three.Threads(), 3u);
    EXPECT_EQ(three.WithThreads().threads, 3u);
    // Without a given number the result depends on the machine, so only the lower bound can be
    // checked.
    EXPECT_GE(EngineOptions{}.WithThreads().threads, 1u);
}

} // namespace
