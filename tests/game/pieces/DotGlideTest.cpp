// The glide of a dot to its cell or onto another dot, and its return to the pool.
#include "game/pieces/PiecesFixture.h"

namespace {

using engine::Vec2;

// Drives dots frame by frame and checks where they are, how fast they move and whether they return
// to the pool. Positions on the way are compared with a tolerance, while a dot at rest must be
// exactly on its target.
class DotGlide : public PiecesFixture {
 protected:
  static void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
  }
};

TEST_F(DotGlide, DestinationIsTheCellOfItsColumnOrigin) {
  // Columns 0, 2 and 6 count from kZeroOdd, columns 1 and 3 from kZeroEven, and each row adds 100.
  // Cell {3, 3} is therefore kZeroEven plus three cell widths and 300 up.
  const struct {
    Vec2 cell;
    Vec2 target;
  } cases[] = {
      {{0, 0}, kZeroOdd},
      {{1, 0}, kZeroEven + Vec2{kCellWidth, 0}},
      {{2, 3}, kZeroOdd + Vec2{2 * kCellWidth, 300}},
      {{3, 3}, kZeroEven + Vec2{3 * kCellWidth, 300}},
      {{6, 7}, kZeroOdd + Vec2{6 * kCellWidth, 700}},  // above the grid, where new dots start
  };
  for (const auto& c : cases) {
    Dot& dot = NewDot(0, c.cell, {0, 900});
    EXPECT_EQ(dot.targetPos, c.target) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(dot.velocity, Vec2(0, 0));
  }
}

// Expected positions and velocities worked out by hand from the smoothing step
// (smoothing time 0.16 s, 2400 units/s at most, 1/60 s frames), relative to the target.
TEST_F(DotGlide, SmoothingStepMatchesHandComputedFrames) {
  // The first frame of the first case: the rate is 2 / 0.16 = 12.5, and 12.5 / 60 = 0.2083 gives a
  // decay of 0.81216. The pull is 12.5 * 200 / 60 = 41.667, so the position is (200 + 41.667) *
  // 0.81216 = 196.27 and the velocity -12.5 * 41.667 * 0.81216 = -423.0. The limit of 384 in the
  // second case is 2400 * 0.16.
  const struct {
    Vec2 start;
    Vec2 pos[3];
    Vec2 vel[3];
  } cases[] = {
      {{0, 200},
       {{0, 196.2709f}, {0, 186.8856f}, {0, 174.1007f}},
       {{0, -422.9976f}, {0, -687.0794f}, {0, -837.0228f}}},
      // 1000 units away: the pull is limited to 384 units along the direction of travel.
      {{600, 800},
       {{595.7040f, 794.2720f}, {584.8121f, 779.7495f}, {569.6793f, 759.5724f}},
       {{-487.2932f, -649.7242f}, {-800.6014f, -1067.4685f}, {-1002.0449f, -1336.0598f}}},
  };
  Dot& dot = NewDot(0, {0, 0}, kZeroOdd);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.y);
    // The same dot twice: a new glide starts from rest.
    dot.rect().anchoredPosition = kZeroOdd + c.start;
    // This call also clears the velocity. Without that the second case would begin with the speed
    // left from the first, about -837, and miss its table.
    dot.UpdatePos(0, nullptr, false);
    for (int frame = 0; frame < 3; ++frame) {
      Frame(1.f / 60);
      ExpectNear(dot.rect().anchoredPosition, kZeroOdd + c.pos[frame]);
      ExpectNear(dot.velocity, c.vel[frame], 2e-2f);
    }
  }
}

TEST_F(DotGlide, NeverOvershootsAndRestsOnItsCell) {
  Dot& dot = NewDot(4, {2, 1}, {300, 900});
  const Vec2 target = CellPos({2, 1});
  float lastDistance = (dot.rect().anchoredPosition - target).Magnitude();
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    const float distance = (dot.rect().anchoredPosition - target).Magnitude();
    // A growing distance would mean that the dot had passed its cell or turned away from it. The
    // 1e-3 absorbs float rounding.
    ASSERT_LE(distance, lastDistance + 1e-3f) << frame;
    lastDistance = distance;
  }
  EXPECT_EQ(dot.rect().anchoredPosition, target);
  EXPECT_TRUE(dot.object().activeSelf()) << "a plain glide keeps the dot on the board";
  EXPECT_EQ(PoolCount(dot), 0);
}

TEST_F(DotGlide, WaitsUntilItsRemainingWaitIsUsedUp) {
  const Vec2 start = kZeroOdd + Vec2{0, 400};
  Dot& dot = NewDot(0, {0, 0}, start);
  dot.UpdatePos(0.25f, nullptr, false);
  // 0.25 and 0.125 are exact in binary, so two frames bring the wait to exactly 0. The frame that
  // uses up the wait does not move the dot yet.
  Frame(0.125f);
  Frame(0.125f);
  EXPECT_EQ(dot.rect().anchoredPosition, start) << "still while the wait runs";
  EXPECT_EQ(dot.waitTim, 0.f);
  Frame(0.125f);
  EXPECT_LT(dot.rect().anchoredPosition.y, start.y) << "moves in the frame the wait is already 0";
}

TEST_F(DotGlide, SnapsOntoTheTargetFromWithinOneUnit) {
  // The distances are 1, 0.71 and 1.5 units. A single frame eases the last one by only a small
  // part of its distance, so it stays outside the snapping range.
  const struct {
    Vec2 offset;
    bool snaps;
  } cases[] = {
      {{0, 1}, true},
      {{-0.5f, 0.5f}, true},
      {{0, 1.5f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset.y);
    Dot& dot = NewDot(0, {1, 2}, CellPos({1, 2}) + c.offset);
    Frame();
    EXPECT_EQ(dot.rect().anchoredPosition == CellPos({1, 2}), c.snaps);
  }
}

TEST_F(DotGlide, ArrivingGoesBackToThePoolOnlyWhenMergingOrDying) {
  const struct {
    const char* name;
    bool toTarget;
    bool toDead;
    bool recycled;
  } cases[] = {
      {"to its cell", false, false, false},
      {"onto a dot", true, false, true},
      {"to die", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The target dot stands on the same cell, so all three glides end at one point and only the
    // two flags decide what happens on arrival.
    Dot& target = DotAt(5, {3, 2});
    Dot& dot = NewDot(5, {3, 2}, CellPos({3, 2}) + Vec2{0, 200});
    dot.UpdatePos(0, c.toTarget ? &target.rect() : nullptr, c.toDead);
    Run(1.5f);
    EXPECT_EQ(dot.object().activeSelf(), !c.recycled);
    EXPECT_EQ(PoolCount(dot), c.recycled ? 1 : 0);
    EXPECT_EQ(dot.mvToTarget, nullptr);
    if (!c.recycled) {
      EXPECT_EQ(dot.rect().anchoredPosition, CellPos({3, 2}));
    }
    // Both dots are cleared so that the next case starts with none on the board. For a dot that
    // arrival already recycled, this second Clear changes nothing.
    target.Clear(false);
    dot.Clear(false);
  }
}

TEST_F(DotGlide, MergeGlideFollowsAMovingTargetFromBeneathIt) {
  Dot& target = DotAt(2, {4, 1});
  Dot& dot = NewDot(2, {4, 1}, CellPos({2, 1}));
  // The later dot starts above its target, so index 0 after UpdatePos shows that the call moved
  // it.
  ASSERT_GT(dot.object().siblingIndex(), target.object().siblingIndex());
  dot.UpdatePos(0, &target.rect(), false);
  EXPECT_EQ(dot.object().siblingIndex(), 0) << "slides under the dot it merges into";
  Run(0.1f);
  const Vec2 moved = target.rect().anchoredPosition + Vec2{0, 150};
  target.rect().anchoredPosition = moved;
  // The target has a glide of its own, so its destination must move along with its position, or
  // its next step would pull it back.
  target.targetPos = moved;
  Frame();
  EXPECT_EQ(dot.targetPos, moved);
  Run(1.5f);
  EXPECT_EQ(PoolCount(dot), 1);
  EXPECT_EQ(dot.rect().anchoredPosition, moved);
}

// A target that jumps just ahead of a fast dot: the step would carry the dot past it.
TEST_F(DotGlide, StopsOnATargetItWouldPassAndStillGoesBackToThePool) {
  for (bool toTarget : {false, true}) {
    SCOPED_TRACE(toTarget ? "merging" : "to its cell");
    Dot& target = DotAt(5, {3, 0});
    // 1500 units of height give the dot room to reach full speed before the target jumps.
    Dot& dot = NewDot(5, {3, 0}, CellPos({3, 0}) + Vec2{0, 1500});
    dot.UpdatePos(0, toTarget ? &target.rect() : nullptr, false);
    while (dot.rect().anchoredPosition.y > CellPos({3, 0}).y + 300) Frame();
    ASSERT_LT(dot.velocity.y, -1500.f);
    // At more than 1500 units/s a frame of 1/60 s covers over 25 units, so a target 5 units ahead
    // lies well inside the next step.
    const Vec2 ahead = dot.rect().anchoredPosition - Vec2{0, 5};
    target.rect().anchoredPosition = ahead;
    target.targetPos = ahead;
    // A merging dot reads its destination from the target each frame, while a plain glide keeps
    // the one it was given, which has to be moved by hand.
    if (!toTarget) dot.targetPos = ahead;
    Frame();
    EXPECT_EQ(dot.rect().anchoredPosition, ahead);
    EXPECT_EQ(dot.velocity, Vec2(0, 0));
    // The first frame stops the dot on its target. Recycling is checked after a second one, so it
    // need not happen in the frame that stops it.
    Frame();
    EXPECT_EQ(dot.object().activeSelf(), !toTarget);
    EXPECT_EQ(PoolCount(dot), toTarget ? 1 : 0);
    EXPECT_EQ(dot.rect().anchoredPosition, ahead);
    target.Clear(false);
    dot.Clear(false);
  }
}

TEST_F(DotGlide, HiddenDotsTakeNoFrameStep) {
  Dot& dot = NewDot(0, {0, 0}, kZeroOdd + Vec2{0, 300});
  // Active dots subscribe to the board's frame event and hidden ones leave it, so the subscriber
  // count shows whether a dot will be stepped.
  const size_t subscribed = game.onInvokeScaleUpdate.size();
  dot.object().SetActive(false);
  EXPECT_EQ(game.onInvokeScaleUpdate.size(), subscribed - 1);
  Run(0.5f);
  EXPECT_EQ(dot.rect().anchoredPosition, (kZeroOdd + Vec2{0, 300}));
  dot.object().SetActive(true);
  EXPECT_EQ(game.onInvokeScaleUpdate.size(), subscribed);
}

TEST_F(DotGlide, ClearingTwiceQueuesTheDotOnce) {
  Dot& dot = DotAt(0, {0, 0});
  dot.Clear(false);
  // A second entry in the pool would let the board hand out one dot for two cells.
  dot.Clear(false);
  EXPECT_EQ(PoolCount(dot), 1);
  EXPECT_FALSE(dot.object().activeSelf());
}

TEST_F(DotGlide, RemovingDestroysInsteadOfPooling) {
  Dot& dot = DotAt(0, {0, 0});
  // The reference is taken first because Clear(true) destroys the dot. The object is marked at
  // once but leaves its parent only in the next frame, so the child count is checked after Frame.
  engine::SceneObject& object = dot.object();
  dot.Clear(true);
  EXPECT_TRUE(object.destroyed());
  EXPECT_TRUE(game.cacheDots.empty());
  Frame();
  EXPECT_EQ(dots->childCount(), 0);
}

TEST_F(DotGlide, PooledDotComesBackWithTheSameGlideRules) {
  Dot& first = NewDot(1, {0, 0}, kZeroOdd + Vec2{0, 200});
  // The last argument marks the dot to die on arrival. If the mark survived the pool, the reused
  // dot would vanish on reaching its new cell.
  first.UpdatePos(0, nullptr, true);
  Run(1.5f);
  ASSERT_EQ(PoolCount(first), 1);
  Dot& again = NewDot(3, {5, 4}, CellPos({5, 4}) + Vec2{0, 300});
  EXPECT_EQ(&again, &first) << "the board reuses the pooled dot";
  EXPECT_FALSE(again.mvToDead);
  // Value 3 shows 2 to the power 4, so the label was rewritten for the new use.
  EXPECT_EQ(again.labDot->text, "16");
  Run(1.5f);
  EXPECT_EQ(again.rect().anchoredPosition, CellPos({5, 4}));
  EXPECT_TRUE(again.object().activeSelf());
}

}  // namespace
