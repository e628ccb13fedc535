// The board's per-frame step on a busy board allocates nothing.
#include <memory>

#include "BoardFixture.h"
#include "support/AllocationCounter.h"

using namespace boardtest;
using engine::Vec2;

namespace {

using GameFrameTest = BoardFixture;

TEST_F(GameFrameTest, ASteadyFrameWithEveryDotGlidingAndALongChainAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer brings its own operator new";
#endif
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  game_->GameInit();
  Settle();
  // Ten 2s: row 0, then back along row 1.
  const std::vector<Cell> path = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                  {5, 0}, {6, 0}, {6, 1}, {5, 1}, {4, 1}};
  LayBoard([&](int x, int y) {
    for (Cell c : path)
      if (c == Cell{x, y}) return 0;
    return 5 + (x + 2 * y) % 4;
  });
  Down(At(path.front()));
  for (size_t i = 1; i < path.size(); ++i) Move(At(path[i]));
  ASSERT_EQ(Chain().size(), 10u);
  // Every dot is sent off and glides back to its cell.
  for (auto& column : game_->dots)
    for (Dot* d : column) {
      d->rect().anchoredPosition += Vec2{0, 300};
      d->UpdatePos(0, nullptr, false);
    }
  // Warm up: the finger wanders over the last dot without changing the chain.
  const Vec2 end = At(path.back());
  for (int i = 0; i < 3; ++i) Move(end + Vec2{float(i), 300});

  {  // the counter itself sees allocations
    testsupport::AllocationCounter probeCounter;
    auto probe = std::make_unique<int[]>(16);
    volatile int* keep = probe.get();
    (void)keep;
    ASSERT_GT(probeCounter.count(), 0);
  }

  for (int frame = 0; frame < 10; ++frame) {
    Move(end + Vec2{float(frame % 5), 300});
    testsupport::AllocationCounter counter;
    game_->Step();
    EXPECT_EQ(counter.count(), 0) << "frame " << frame;
  }
  EXPECT_EQ(Chain().size(), 10u);
  EXPECT_EQ(game_->linkLines.back()->targetPos.y, end.y + 300);
  int gliding = 0;
  for (auto& column : game_->dots)
    for (Dot* d : column) gliding += d->rect().anchoredPosition != d->targetPos;
  EXPECT_EQ(gliding, 42);
}

}  // namespace
