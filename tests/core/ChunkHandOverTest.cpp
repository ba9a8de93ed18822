#include <gtest/gtest.h>
#include <optional>
#include <set>

#include "core/ChunkHandOver.h"

namespace {

using Taken = ChunkHandOver::Taken;

// The chunk and buffer the next TakeToCut() gives; a failed expectation when it gives nothing.
Taken Take(ChunkHandOver& handOver) {
    const std::optional<Taken> taken = handOver.TakeToCut();
    EXPECT_TRUE(taken.has_value());
    return taken.value_or(Taken{~0u, ~0u});
}

// The hand-over on one thread, playing the cutting threads and the walk in turn.
TEST(ChunkHandOver, TheWalkCutsWhatIsNotCutYetAndNeverWaits) {
    {
        SCOPED_TRACE("a chunk nobody has taken is the walk's, and the cutters go on after it");
        ChunkHandOver handOver(3, 2, 1, 1);
        EXPECT_EQ(handOver.TakeForWalk(0), std::nullopt);
        EXPECT_EQ(Take(handOver).chunk, 1u);
    }
    {
        SCOPED_TRACE("a chunk a cutter has cut is walked in its buffer");
        ChunkHandOver handOver(3, 2, 1, 1);
        const Taken taken = Take(handOver);
        EXPECT_EQ(taken.chunk, 0u);
        EXPECT_TRUE(handOver.MarkCut(taken));
        EXPECT_EQ(handOver.CutBuffer(0), std::optional<std::uint32_t>(taken.buffer));
        EXPECT_EQ(handOver.TakeForWalk(0), std::optional<std::uint32_t>(taken.buffer));
    }
    {
        SCOPED_TRACE("a chunk still being cut is taken over by the walk, and the cutter's cut dropped");
        ChunkHandOver handOver(3, 1, 1, 1);
        const Taken taken = Take(handOver);
        EXPECT_EQ(handOver.TakeForWalk(0), std::nullopt);
        EXPECT_FALSE(handOver.MarkCut(taken));
        EXPECT_EQ(handOver.CutBuffer(0), std::nullopt);
        handOver.MarkWalked();
        // Its buffer is free again: with a window of one, the next chunk can go into it.
        EXPECT_EQ(Take(handOver).chunk, 1u);
    }
}

TEST(ChunkHandOver, ACutterStillAtATakenOverChunkHoldsUpNoOtherChunk) {
    // A window of one chunk and two cutters: the first is still at chunk 0, which the walk has taken over
    // and walked; the second cuts chunk 1 into another buffer meanwhile, and no buffer serves twice.
    ChunkHandOver handOver(4, 1, 1, 2);
    const Taken slow = Take(handOver);
    EXPECT_EQ(handOver.TakeForWalk(0), std::nullopt);
    handOver.MarkWalked();
    const Taken next = Take(handOver);
    EXPECT_EQ(next.chunk, 1u);
    EXPECT_NE(next.buffer, slow.buffer);
    ASSERT_TRUE(handOver.MarkCut(next));
    EXPECT_EQ(handOver.TakeForWalk(1), std::optional<std::uint32_t>(next.buffer));
    handOver.MarkWalked();
    // The cutter of chunk 1 still reads its buffer (Release() not called), the slow one still writes its own.
    const Taken third = Take(handOver);
    EXPECT_EQ(third.chunk, 2u);
    EXPECT_EQ(std::set<std::uint32_t>({slow.buffer, next.buffer, third.buffer}).size(), 3u);
    EXPECT_FALSE(handOver.MarkCut(slow));
}

TEST(ChunkHandOver, AfterAStopNothingMoreIsHandedOut) {
    ChunkHandOver handOver(3, 2, 1, 1);
    handOver.Stop();
    EXPECT_EQ(handOver.TakeToCut(), std::nullopt);
}

} // namespace
