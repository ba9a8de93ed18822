#include <gtest/gtest.h>
#include <optional>

#include "core/ChunkHandOver.h"

namespace {

// The hand-over on one thread, playing the cutting threads and the walk in turn.
TEST(ChunkHandOver, TheWalkCutsWhatIsNotCutYetAndNeverWaits) {
    {
        SCOPED_TRACE("a chunk nobody has taken is the walk's, and the cutters go on after it");
        ChunkHandOver handOver(3, 2, 1);
        EXPECT_FALSE(handOver.TakeForWalk(0));
        EXPECT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(1));
    }
    {
        SCOPED_TRACE("a chunk a cutter has cut is walked in its slot");
        ChunkHandOver handOver(3, 2, 1);
        ASSERT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(0));
        EXPECT_TRUE(handOver.MarkCut(0));
        EXPECT_TRUE(handOver.IsCut(0));
        EXPECT_TRUE(handOver.TakeForWalk(0));
    }
    {
        SCOPED_TRACE("a chunk still being cut is taken over by the walk, and the cutter's cut dropped");
        ChunkHandOver handOver(3, 2, 1);
        ASSERT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(0));
        EXPECT_FALSE(handOver.TakeForWalk(0));
        EXPECT_FALSE(handOver.MarkCut(0));
        EXPECT_FALSE(handOver.IsCut(0));
        handOver.MarkWalked();
        // The slot is free again: the cutter that lost it takes the chunk a window on.
        EXPECT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(1));
        EXPECT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(2));
    }
    {
        SCOPED_TRACE("a slot walked but not released waits for its cutter, not the walk");
        ChunkHandOver handOver(2, 1, 1);
        ASSERT_EQ(handOver.TakeToCut(), std::optional<std::uint32_t>(0));
        ASSERT_TRUE(handOver.MarkCut(0));
        ASSERT_TRUE(handOver.TakeForWalk(0));
        handOver.MarkWalked();
        // Chunk 1 would go into the slot the cutter still reads: the walk takes it.
        EXPECT_FALSE(handOver.TakeForWalk(1));
        handOver.Release(0);
        EXPECT_EQ(handOver.TakeToCut(), std::nullopt); // every chunk taken
    }
    {
        SCOPED_TRACE("after a stop nothing more is handed out");
        ChunkHandOver handOver(3, 2, 1);
        handOver.Stop();
        EXPECT_EQ(handOver.TakeToCut(), std::nullopt);
    }
}

} // namespace
