#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/RunParts.h"

namespace {

TEST(RunParts, RunsEveryPartOnceAndReturnsWhenAllHaveEnded) {
    for (const std::size_t parts : {0u, 1u, 2u, 5u, 16u}) {
        SCOPED_TRACE(parts);
        std::vector<std::atomic<int>> runs(parts);
        std::vector<std::atomic<bool>> ended(parts);
        run_parts::RunParts(parts, [&](std::size_t part) {
            runs[part].fetch_add(1);
            // Long enough for a helper to be still at work when the caller has run out of parts.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ended[part].store(true);
        });
        for (std::size_t part = 0; part < parts; ++part) {
            EXPECT_EQ(runs[part].load(), 1) << "part " << part;
            EXPECT_TRUE(ended[part].load()) << "part " << part;
        }
    }
}

TEST(RunParts, AFailingPartOnTheCallerWaitsForThePartsBegun) {
    // The caller leaves by the exception only once no helper is inside `work`, whose captures it is about
    // to destroy; parts nobody has begun are not run.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> running{0};
    EXPECT_THROW(run_parts::RunParts(8,
                                     [&](std::size_t) {
                                         running.fetch_add(1);
                                         if (std::this_thread::get_id() == caller) {
                                             running.fetch_sub(1);
                                             throw std::runtime_error("part failed");
                                         }
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         running.fetch_sub(1);
                                     }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

} // namespace
