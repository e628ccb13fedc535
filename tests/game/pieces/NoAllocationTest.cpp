// The pieces' frame step allocates nothing.
#include "game/pieces/PiecesFixture.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;

// Counts the allocations made while dots glide and lines are redrawn, one to a dot and one to a
// finger. The pieces are made before counting starts, and the checks after it show that they were
// still moving, so a count of zero cannot come from idle pieces.
class NoAllocation : public PiecesFixture {
 protected:
  // Allocations made by `frames` raises of the board's update list.
  long AllocationsOver(int frames) {
    testsupport::AllocationCounter counter;
    // Raises the list directly instead of stepping the engine, whose own work would otherwise be
    // counted too.
    for (int i = 0; i < frames; ++i) game.onInvokeScaleUpdate.Raise(1.f / 60);
    return counter.count();
  }
};

TEST_F(NoAllocation, GlidingDotsAndRedrawnLinesAllocateNothingPerFrame) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  Dot& resting = DotAt(3, {2, 2});
  Dot& falling = NewDot(3, {2, 3}, CellPos({2, 3}) + Vec2{0, 2000});
  Dot& merging = NewDot(3, {2, 2}, CellPos({5, 0}));
  merging.UpdatePos(0, &resting.rect(), false);
  Line& linked = NewLine(falling);
  linked.linkDots.push_back(&resting.rect());
  Line& toFinger = NewLine(resting);
  toFinger.targetPos = {120, -40};

  EXPECT_EQ(AllocationsOver(20), 0);
  EXPECT_TRUE(merging.object().activeSelf()) << "still flying: the count covered glides";
  EXPECT_GT((falling.rect().anchoredPosition - CellPos({2, 3})).Magnitude(), 1.f);
  EXPECT_GT(linked.baseLineTran->size().x, 0.f);
  EXPECT_GT(toFinger.baseLineTran->size().x, 0.f);
}

}  // namespace
