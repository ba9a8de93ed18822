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
    // to destroy. Each helper holds its first part until the caller has failed, so with a part more than
    // helpers the caller is sure to run one.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> callerFailed{false};
    std::atomic<int> running{0};
    const auto work = [&](std::size_t) {
        if (std::this_thread::get_id() == caller) {
            callerFailed.store(true);
            throw std::runtime_error("part failed");
        }
        running.fetch_add(1);
        while (!callerFailed.load()) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // still at work while the caller unwinds
        running.fetch_sub(1);
    };
    EXPECT_THROW(run_parts::RunParts(8, work), std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

} // namespace
