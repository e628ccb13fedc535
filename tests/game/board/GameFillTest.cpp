// Filling: falls, waits, start rows, the input lock, levels, restoring a saved board
// and the tutorial boards.
#include <set>

#include "BoardFixture.h"

using namespace boardtest;
using engine::Vec2;

namespace {

// Begins each test with a full board at rest. The tests open gaps, call FillDots directly and read
// the waits and start positions before a frame runs, since the glides would change them.
class GameFillTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    game_->GameInit();
    Settle();
  }
  // Where a dot waits before it glides: its wait, and the row it starts from.
  float WaitOf(Cell c) const { return DotAt(c)->waitTim; }
  // Turns the drawn height back into rows, measured from the column's own origin because
  // neighbouring columns are shifted against each other. A dot at its origin gives 0, one seven
  // cell heights above it gives 7.
  float StartRowOf(Cell c) const {
    return (DotAt(c)->rect().anchoredPosition.y - game_->ColumnOrigin(c.x).y) / game_->cellHeight;
  }
};

TEST_F(GameFillTest, AnEmptyBoardFillsBottomUpAndLocksInputFor072) {
  game_->GameClear(false);
  // Clears the lock left by earlier fills, so the value checked below comes from this fill alone.
  game_->holdTouchTim = 0;
  game_->FillDots(false);
  // Six moving dots per column at 0.1 s each, plus the fixed 0.12 s. Columns fall side by side, so
  // their times don't add up.
  EXPECT_NEAR(game_->holdTouchTim, 0.72f, 1e-5);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) {
      SCOPED_TRACE(testing::Message() << (Cell{x, y}));
      ASSERT_NE(DotAt({x, y}), nullptr);
      EXPECT_EQ(DotAt({x, y})->mPos, (Vec2{float(x), float(y)}));
      EXPECT_NEAR(WaitOf({x, y}), 0.1f * y, 1e-5);
      // The dot for row 0 starts at row 7 and the one for row 5 at row 12, so each drops exactly
      // seven rows.
      EXPECT_NEAR(StartRowOf({x, y}), 7 + y, 1e-4);
    }
}

// With rows 1 and 3 emptied, the dots from rows 2, 4 and 5 drop to 1, 2 and 3, and two new ones
// take rows 4 and 5. Five moving dots give 5 * 0.1 + 0.12 = 0.62.
TEST_F(GameFillTest, AColumnWithTwoGapsFallsInOrderAndLocksFor062) {
  Dot* row2 = DotAt({4, 2});
  Dot* row4 = DotAt({4, 4});
  Dot* row5 = DotAt({4, 5});
  // Waits left from the first fill. They must come out unchanged, which shows that the fill skips
  // dots that stay where they are.
  const float restingWait = WaitOf({4, 0});
  const float neighbourWait = WaitOf({3, 3});
  for (int y : {1, 3}) {
    DotAt({4, y})->Clear(false);
    game_->dots[4][y] = nullptr;
  }
  game_->holdTouchTim = 0;
  game_->FillDots(false);
  EXPECT_NEAR(game_->holdTouchTim, 0.62f, 1e-5);
  EXPECT_EQ(DotAt({4, 1}), row2);
  EXPECT_EQ(DotAt({4, 2}), row4);
  EXPECT_EQ(DotAt({4, 3}), row5);
  // Indexed by row; entry 0 is a placeholder, as the loop starts at row 1. The count starts with
  // the lowest dot that moves, not with the bottom row.
  const float waits[] = {0, 0, 0.1f, 0.2f, 0.3f, 0.4f};
  for (int y = 1; y < 6; ++y) EXPECT_NEAR(WaitOf({4, y}), waits[y], 1e-5) << y;
  // New dots are stacked from row 7 by their order within the column, not by their target row: the
  // first starts at 7 and the second at 8.
  EXPECT_NEAR(StartRowOf({4, 4}), 7, 1e-4);
  EXPECT_NEAR(StartRowOf({4, 5}), 8, 1e-4);
  // Dots that do not move are left alone.
  EXPECT_EQ(WaitOf({4, 0}), restingWait);
  EXPECT_EQ(WaitOf({3, 3}), neighbourWait);
  Settle();
  for (int y = 0; y < 6; ++y) {
    const Vec2 p = DotAt({4, y})->rect().anchoredPosition;
    EXPECT_NEAR(p.y, At({4, y}).y, 1e-3);
  }
}

TEST_F(GameFillTest, AFullBoardOnlyAddsTheFixedLock) {
  // A copy of the grid's pointers, so the comparison below also catches a dot swapped for another
  // of the same level.
  const auto before = game_->dots;
  game_->holdTouchTim = 0;
  game_->FillDots(false);
  EXPECT_NEAR(game_->holdTouchTim, 0.12f, 1e-6);
  EXPECT_EQ(game_->dots, before);
}

// New levels run from 0 to one below the smaller of nowMaxLv and 7: a highest level of 3 gives 0
// to 2, while 20 still gives only 0 to 6.
TEST_F(GameFillTest, NewLevelsStayBelowTheGamesCeiling) {
  struct Case {
    int nowMaxLv;
    int expectedTop;
  };
  for (Case c : {Case{3, 2}, Case{5, 4}, Case{20, 6}}) {
    std::set<int> seen;
    // Twenty boards of 42 dots make 840 draws, enough that a level missing from the set means it
    // can't be drawn rather than bad luck.
    for (int round = 0; round < 20; ++round) {
      game_->GameClear(false);
      game_->nowMaxLv = c.nowMaxLv;
      game_->FillDots(false);
      for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y) seen.insert(game_->LevelAt(x, y));
    }
    EXPECT_EQ(*seen.begin(), 0) << c.nowMaxLv;
    EXPECT_EQ(*seen.rbegin(), c.expectedTop) << c.nowMaxLv;
    // With the lowest and highest level already fixed, the size proves that no level in between is
    // left out.
    EXPECT_EQ(static_cast<int>(seen.size()), c.expectedTop + 1) << c.nowMaxLv;
  }
}

// The list runs column by column, bottom to top, at index x * 6 + y. Cell (2, 3) is entry 15,
// whose level is 105 % 9 = 6.
TEST_F(GameFillTest, ASavedBoardComesBackExactly) {
  std::vector<int> saved;
  for (int i = 0; i < 42; ++i) saved.push_back((i * 7) % 9);  // levels 0 to 8
  GameUser::Instance().lastGames = saved;
  game_->GameInit();
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_EQ(game_->LevelAt(x, y), saved[x * 6 + y]) << Cell{x, y};
  // The game's highest level is taken from the restored dots, not from the new game's 3.
  EXPECT_EQ(game_->nowMaxLv, 8);
}

TEST_F(GameFillTest, AShortSavedListRestoresItsCellsAndFillsTheRestAtRandom) {
  const std::vector<int> saved = {9, 8, 7, 6, 5, 4, 9, 8, 7, 6};
  GameUser::Instance().lastGames = saved;
  game_->GameInit();
  // Entries 0 to 5 fill column 0 and entries 6 to 9 the lower four cells of column 1, so random
  // dots begin at (1, 4).
  for (int i = 0; i < 10; ++i) EXPECT_EQ(game_->LevelAt(i / 6, i % 6), saved[i]) << i;
  EXPECT_EQ(game_->nowMaxLv, 9);
  // The rest is drawn as a fresh board would be, only with the raised ceiling (7 on a 7 x 6 board).
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y)
      if (x * 6 + y >= 10) {
        EXPECT_LT(game_->LevelAt(x, y), 7) << Cell{x, y};
      }
}

TEST_F(GameFillTest, SavedLevelsAreOnlyReadOnTheFirstFill) {
  // SetUp has already done the game's first fill, so these 9s must stay unread. Any that got
  // through would break the limit of 3 below.
  GameUser::Instance().lastGames = std::vector<int>(42, 9);
  game_->GameClear(false);
  game_->FillDots(false);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_LT(game_->LevelAt(x, y), 3);
}

// --- Tutorial boards ---------------------------------------------------------

struct GuideCase {
  int step;
  std::vector<std::string> rows;  // top row first
  // Also the path the hand traces, so the sequence matters as well as the cells.
  std::vector<Cell> order;        // guideDot, in the order to draw
};

class GameGuideBoardTest : public BoardFixture, public ::testing::WithParamInterface<GuideCase> {
 protected:
  // Replaces the fixture's set-up, which starts past the tutorial, and leaves GameInit to the
  // test.
  void SetUp() override { Build({720, 1280}, GetParam().step); }
};

TEST_P(GameGuideBoardTest, LaysOutTheStepsBoard) {
  game_->GameInit();
  EXPECT_TRUE(game_->isGuide);
  // Nothing falls on a tutorial board, so the player can draw at once.
  EXPECT_EQ(game_->holdTouchTim, 0);
  EXPECT_EQ(Rows(), GetParam().rows);
  std::vector<Cell> order;
  for (Dot* d : game_->guideDot) order.push_back({int(d->mPos.x), int(d->mPos.y)});
  EXPECT_EQ(order, GetParam().order);
  // Each dot shows up in its own cell rather than falling in.
  for (Dot* d : game_->guideDot) {
    EXPECT_EQ(d->rect().anchoredPosition, game_->CellToPos(d->mPos));
  }
}

// The first row listed is row 5, so the third is row 3. Step 0 is drawn downwards from (3, 4) to
// (3, 3), the others from left to right.
INSTANTIATE_TEST_SUITE_P(
    Steps, GameGuideBoardTest,
    ::testing::Values(GuideCase{0,
                                {".......", "...0...", "...0...", ".......", ".......", "......."},
                                {{3, 4}, {3, 3}}},
                      GuideCase{1,
                                {".......", ".......", "..001..", ".......", ".......", "......."},
                                {{2, 3}, {3, 3}, {4, 3}}},
                      GuideCase{2,
                                {".......", ".......", ".0000..", ".......", ".......", "......."},
                                {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
                      GuideCase{3,
                                {".......", ".......", "..00012", ".......", ".......", "......."},
                                {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}}),
    [](const auto& info) { return "Step" + std::to_string(info.param.step); });

using GameGuideTest = BoardFixture;

TEST_F(GameGuideTest, StepTwoOnFiveColumnsStartsAtTheLeftEdge) {
  Build({720, 1280}, 2, {100, 0});  // (691.2 - 200) / 86.6 = 5.67
  game_->GameInit();
  ASSERT_EQ(game_->cellSizeX, 5);
  EXPECT_EQ(Rows()[2], "0000.");
}

TEST_F(GameGuideTest, AnyChainAdvancesTheStepAndTheNextBoardFollowsASecondLater) {
  Build({720, 1280}, 2);
  game_->GameInit();
  // Only the last two of the four shown dots: still a chain of two.
  Draw({{3, 3}, {4, 3}});
  EXPECT_EQ(GameUser::Instance().guideStep, 3);
  EXPECT_EQ(Rows()[2], ".00.1..");  // the merged dot waits in its cell, nothing falls
  EXPECT_EQ(panel_->targetScore, 0);
  EXPECT_FALSE(game_->undoDotList.has_value());
  // 55 frames are about 0.92 s and the 10 that follow bring it to 1.08 s, so the two checks sit on
  // either side of the one-second delay.
  Step(55);
  EXPECT_EQ(Rows()[2], ".00.1..");
  Step(10);
  EXPECT_EQ(Rows()[2], "..00012");
  // Counts the dots actually shown: the leftovers of step 2 must be gone, not merely missing from
  // the grid.
  int shown = 0;
  for (const auto& child : game_->dotsParent->children()) shown += child->activeSelf();
  EXPECT_EQ(shown, 5);
}

TEST_F(GameGuideTest, TheFourthMergeEndsTheTutorialSavesAndFillsTheBoard) {
  Build({720, 1280}, 3);
  game_->GameInit();
  Played();
  Draw({{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
  EXPECT_EQ(GameUser::Instance().guideStep, 4);
  EXPECT_FALSE(game_->isGuide);
  EXPECT_FALSE(game_->needGuideHand);
  const auto played = Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "pageflip_more"), played.end());
  EXPECT_EQ(panel_->targetScore, 18);  // 2 + 2 + 2 + 4 + 8
  // The merge ended in (6, 3) with nothing below it, so the first normal fill drops that dot to
  // row 0.
  EXPECT_EQ(game_->LevelAt(6, 0), 3);  // the 16 fell to the bottom of its column
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_GE(game_->LevelAt(x, y), 0) << Cell{x, y};
  // Saved: a fresh load of the profile is past the tutorial.
  GameUser::ResetInstance();
  // The instance was just reset, so a step of 4 can only come from what the merge wrote to
  // storage.
  ASSERT_TRUE(GameUser::ReadFromLocal());
  EXPECT_EQ(GameUser::Instance().guideStep, 4);
  // No delayed board is waiting to overwrite the game.
  EXPECT_FALSE(game_->IsInvoking("GuideFill"));
}

TEST_F(GameGuideTest, TheHandTracesTheChainAndHidesWhileOneIsDrawn) {
  Build({720, 1280}, 3);
  game_->GameInit();
  const std::vector<Dot*> guide = game_->guideDot;
  // 0.48 / 0.32 = 1.5, so the hand belongs halfway between the second and third dots.
  game_->guideMvTime = 0.48f;  // 1.5 segments of 0.32 s
  game_->Step();
  const Vec2 mid = (guide[1]->rect().anchoredPosition + guide[2]->rect().anchoredPosition) * 0.5f;
  EXPECT_TRUE(panel_->guideHand->object().activeSelf());
  EXPECT_NEAR(panel_->guideHand->anchoredPosition.x, mid.x, 1e-2);
  EXPECT_NEAR(panel_->guideHand->anchoredPosition.y, mid.y, 1e-2);
  // Five dots make four segments, 4 * 0.32 = 1.28 s in all. At 1.3 the time restarts from zero and
  // then gains the current frame.
  game_->guideMvTime = 1.3f;  // past the last dot: start again
  game_->Step();
  EXPECT_NEAR(game_->guideMvTime, kFrame, 1e-6);
  game_->Step();  // one frame along the first segment
  // One frame covers (1 / 60) / 0.32, about 0.052 of a segment, so 0.06 of the 86.6 column spacing
  // is just enough tolerance.
  EXPECT_NEAR(panel_->guideHand->anchoredPosition.x, guide[0]->rect().anchoredPosition.x,
              0.06f * 86.6f);

  game_->StartTouch(At({2, 3}));
  game_->Step();
  EXPECT_FALSE(panel_->guideHand->object().activeSelf());
  game_->EndTouch(At({2, 3}));  // a one-dot chain brings the hand back
  EXPECT_TRUE(game_->needGuideHand);
  game_->Step();
  EXPECT_TRUE(panel_->guideHand->object().activeSelf());
}

TEST_F(GameGuideTest, TheHandStaysPutWithFewerThanTwoDots) {
  Build({720, 1280}, 3);
  game_->GameInit();
  game_->GuideDotClear();
  // An arbitrary spot away from any path, so that any movement by the step would show.
  panel_->guideHand->anchoredPosition = {1, 2};
  game_->guideMvTime = 0.5f;
  game_->Step();
  EXPECT_EQ(panel_->guideHand->anchoredPosition, (Vec2{1, 2}));
}

}  // namespace
