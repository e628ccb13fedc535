// The stuck check and the end of a game, the light help, undo and revive.
#include <algorithm>

#include "BoardFixture.h"

using namespace boardtest;
using engine::Vec2;

namespace {

// Starts each test from a settled board with a game running. Tests then overwrite the levels in
// place through LayStuck, LayBoard or UpdateNumLevel, so the dots keep their cells.
class GameHelpsTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    game_->GameInit();
    Settle();
  }
  // Any tween on the dot's object counts as a pulse, so the answer means something only while the
  // dots are at rest.
  bool Pulsing(Cell c) const { return engine_->tweens().IsTweening(DotAt(c)->object()); }
  // Collected column by column and bottom to top, the order in which the expected lists must be
  // written.
  std::vector<Cell> Lit() const {
    std::vector<Cell> lit;
    for (int x = 0; x < game_->cellSizeX; ++x)
      for (int y = 0; y < game_->cellSizeY; ++y)
        if (Pulsing({x, y})) lit.push_back({x, y});
    return lit;
  }
  // Every dot in the registry rests on its own cell and nothing else is shown.
  void ExpectRestingBoard() {
    // The count catches a leftover dot that has left the registry but is still shown.
    EXPECT_EQ(ActiveDots(), game_->cellSizeX * game_->cellSizeY);
    for (int x = 0; x < game_->cellSizeX; ++x)
      for (int y = 0; y < game_->cellSizeY; ++y) {
        const Dot* d = DotAt({x, y});
        // In a helper a failed ASSERT returns from the helper only; the calling test carries on.
        ASSERT_NE(d, nullptr) << Cell{x, y};
        EXPECT_EQ(d->mPos, (Vec2{float(x), float(y)}));
        EXPECT_NEAR(d->rect().anchoredPosition.x, At({x, y}).x, 1e-2) << Cell{x, y};
        EXPECT_NEAR(d->rect().anchoredPosition.y, At({x, y}).y, 1e-2) << Cell{x, y};
      }
  }
};

// --- Stuck check ------------------------------------------------------------

TEST_F(GameHelpsTest, OnePairAnywhereIsAMove) {
  LayStuck();
  // LayStuck leaves no equal neighbours, so this one change creates the only pair on the board.
  game_->dots[6][5]->UpdateNumLevel(game_->LevelAt(5, 5));  // (5, 5) is a neighbour of (6, 5)
  game_->CheckEnd();
  EXPECT_FALSE(game_->IsInvoking("GameFinish"));
  EXPECT_TRUE(Lit().empty());
}

TEST_F(GameHelpsTest, AStuckBoardPulsesInASnakeAndEndsTheGame1_2sLater) {
  LayStuck();
  game_->CheckEnd();
  EXPECT_TRUE(game_->IsInvoking("GameFinish"));
  // Each dot starts its pulse 0.02 s after the one before it in the snake.
  std::vector<Cell> snake;
  // Even rows run left to right and odd rows right to left, so (6, 0) is followed by (6, 1).
  for (int y = 0; y < 6; ++y)
    for (int i = 0; i < 7; ++i) snake.push_back({y % 2 == 0 ? i : 6 - i, y});
  std::vector<int> started(42, -1);
  for (int frame = 1; frame <= 118; ++frame) {  // 1.18 s in steps of 0.01 s
    engine_->Step(0.01f);
    // Records the first frame in which each dot has visibly grown.
    for (size_t a = 0; a < snake.size(); ++a)
      if (started[a] < 0 && DotAt(snake[a])->rect().localScale.x > 1.0001f) started[a] = frame;
    ASSERT_EQ(game_->status, PLAYSTATUS::RUN) << frame;
  }
  for (size_t a = 0; a < snake.size(); ++a) {
    ASSERT_GE(started[a], 0) << snake[a];
    // Dot a starts at 0.02 * a seconds, which is frame 2a, and its growth shows a frame later. Dot
    // 10 is therefore expected at frame 21, give or take one. The last, dot 41, starts at 0.82 s,
    // well before the end.
    EXPECT_NEAR(started[a], 2.0 * a + 1, 1.0) << snake[a];
  }
  // Three more frames bring the clock to 1.21 s, just past the 1.2 s delay, with room for float
  // error in the summed steps.
  engine_->Step(0.01f);
  engine_->Step(0.01f);
  engine_->Step(0.01f);
  EXPECT_EQ(game_->status, PLAYSTATUS::STOP);
  EXPECT_TRUE(panel_->isEnd);
}

// CheckEnd is not called here: the countdown of holdTouchTim has to trigger it. Two frames leave
// the lock running, and after four it rests at exactly 0 and does not go negative.
TEST_F(GameHelpsTest, TheCheckRunsWhenTheLockRunsOutButNotInTheTutorial) {
  LayStuck();
  game_->holdTouchTim = 0.05f;
  Step(2);
  EXPECT_FALSE(game_->IsInvoking("GameFinish"));
  Step(2);
  EXPECT_EQ(game_->holdTouchTim, 0);
  EXPECT_TRUE(game_->IsInvoking("GameFinish"));

  // Guide step 1 puts the new board into the tutorial, where the same countdown must not schedule
  // an end.
  Build({720, 1280}, 1);
  game_->GameInit();
  game_->holdTouchTim = 0.05f;
  Step(5);
  EXPECT_FALSE(game_->IsInvoking("GameFinish"));
}

TEST_F(GameHelpsTest, ANewGameDropsAPendingEnd) {
  LayStuck();
  game_->CheckEnd();
  game_->GameInit();
  // These frames must outlast the 1.2 s delay, or a GameFinish that was still pending would go
  // unnoticed.
  Step(90);
  EXPECT_EQ(game_->status, PLAYSTATUS::RUN);
}

// --- Light ------------------------------------------------------------------

struct LightCase {
  const char* name;
  std::vector<Cell> sevens;  // cells given level 7 on a stuck board of levels 0 to 3
  std::vector<Cell> lit;     // column by column, bottom to top
};

class GameLightTest : public GameHelpsTest, public ::testing::WithParamInterface<LightCase> {};

// The stuck board holds levels 0 to 3 only, so a 7 can match nothing but another 7.
TEST_P(GameLightTest, LightsExactlyTheDotsWithAMatchingNeighbour) {
  LayStuck();
  for (Cell c : GetParam().sevens) DotAt(c)->UpdateNumLevel(7);
  game_->TipLight();
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::LIGHT);
  EXPECT_EQ(Lit(), GetParam().lit);
  game_->ClearTipStatus();
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::NONE);
}

// In the triple each cell touches the other two, as (1, 0) is the lower right neighbour of (0, 1).
// Equal levels two columns apart, such as (0, 0) and (2, 0), light nothing.
INSTANTIATE_TEST_SUITE_P(
    Boards, GameLightTest,
    ::testing::Values(
        LightCase{"OnePair", {{2, 3}, {3, 3}}, {{2, 3}, {3, 3}}},
        LightCase{"ACornerTriple", {{0, 0}, {0, 1}, {1, 0}}, {{0, 0}, {0, 1}, {1, 0}}},
        LightCase{"NotNeighbours", {{0, 0}, {2, 0}, {4, 4}}, {}},
        LightCase{"TwoPairs", {{1, 1}, {2, 1}, {5, 4}, {5, 5}}, {{1, 1}, {2, 1}, {5, 4}, {5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Undo -------------------------------------------------------------------

struct UndoCase {
  const char* name;
  std::vector<Cell> chain;  // all 2s on a board of 4s and up
};

class GameUndoTest : public GameHelpsTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(GameUndoTest, GivesBackTheBoardAndScoreFromBeforeTheMerge) {
  // Levels 1 to 4, so the level 0 dots of the chain differ from everything around them.
  LayBoard([](int x, int y) { return 1 + (x + 2 * y) % 4; });
  for (Cell c : GetParam().chain) DotAt(c)->UpdateNumLevel(0);
  panel_->targetScore = 100;
  const auto before = Rows();
  Draw(GetParam().chain);
  // Each 2 in the chain adds its face value, so three dots turn 100 into 106.
  EXPECT_EQ(panel_->targetScore, 100 + 2 * static_cast<int64_t>(GetParam().chain.size()));
  Settle();
  // Without a change here, the comparison after the undo would prove nothing.
  ASSERT_NE(Rows(), before);
  game_->TipUndo();
  // The registry is right as soon as TipUndo returns; Settle then lets the dots travel, and the
  // levels must still agree afterwards.
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(panel_->targetScore, 100);
  EXPECT_FALSE(game_->undoDotList.has_value());
  EXPECT_FALSE(game_->undoDotTarget.has_value());
  EXPECT_EQ(game_->undoScore, 0);
  Settle();
  ExpectRestingBoard();
  EXPECT_EQ(Rows(), before);
}

// The last cell of a chain is the target that keeps the merged dot. The chains differ in what
// moves: in column 2 both dots under the target go and it drops from (2, 2) to (2, 0), while along
// the top row nothing lies above the gaps.
INSTANTIATE_TEST_SUITE_P(
    Chains, GameUndoTest,
    ::testing::Values(UndoCase{"UpAColumnIntoItsNeighbour", {{1, 0}, {1, 1}, {2, 1}}},
                      UndoCase{"DownIntoTheBottom", {{4, 2}, {4, 1}, {4, 0}}},
                      UndoCase{"UpAColumnSoTheTargetFalls", {{2, 0}, {2, 1}, {2, 2}}},
                      UndoCase{"AlongTheTopRow", {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
                      UndoCase{"AcrossThreeColumns", {{3, 3}, {4, 3}, {5, 3}, {5, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameHelpsTest, UndoOfTheSpecimenMergeSendsTheAddedDotsOffTheTop) {
  LayBoard([](int x, int y) { return 1 + (x + 2 * y) % 4; });
  for (Cell c : {Cell{1, 0}, Cell{1, 1}, Cell{2, 1}}) DotAt(c)->UpdateNumLevel(0);
  Dot* survivor = DotAt({1, 2});
  Draw({{1, 0}, {1, 1}, {2, 1}});
  Settle();
  EXPECT_EQ(DotAt({1, 0}), survivor);  // column 1 moved down by two
  // Columns refill from the top, so the two dots added to column 1 are in rows 4 and 5. They are
  // fetched now because the undo takes them out of the registry.
  Dot* added4 = DotAt({1, 4});
  Dot* added5 = DotAt({1, 5});
  game_->TipUndo();
  EXPECT_EQ(DotAt({1, 2}), survivor);
  EXPECT_EQ(DotAt({2, 1})->numberLevel, 0);
  EXPECT_EQ(added4->mPos, (Vec2{1, 7}));  // both leave for the row above the top
  EXPECT_EQ(added5->mPos, (Vec2{1, 7}));
  // The dots put back start inside the merged dot and glide out to their cells.
  EXPECT_EQ(DotAt({1, 0})->rect().anchoredPosition, At({2, 1}));
  Settle();
  EXPECT_FALSE(added4->object().activeSelf());
  EXPECT_FALSE(added5->object().activeSelf());
}

TEST_F(GameHelpsTest, UndoStartsEachChangedColumnATenthOfASecondAfterThePrevious) {
  LayBoard([](int x, int y) { return 1 + (x + 2 * y) % 4; });
  for (Cell c : {Cell{1, 1}, Cell{3, 3}, Cell{4, 3}, Cell{4, 2}}) DotAt(c)->UpdateNumLevel(0);
  Draw({{3, 3}, {4, 3}, {4, 2}});  // columns 3 and 4 change; column 1 only holds a 2
  Settle();
  game_->TipUndo();
  // Column 3 gets its dot back and pushes up at once, column 4 (the target's) 0.1 s later.
  EXPECT_FLOAT_EQ(DotAt({3, 3})->waitTim, 0);
  EXPECT_FLOAT_EQ(DotAt({3, 5})->waitTim, 0);
  EXPECT_FLOAT_EQ(DotAt({4, 3})->waitTim, 0.1f);
  EXPECT_FLOAT_EQ(DotAt({4, 5})->waitTim, 0.1f);
  EXPECT_EQ(DotAt({4, 2})->numberLevel, 0);
  EXPECT_FLOAT_EQ(DotAt({1, 1})->waitTim, 0);  // untouched
}

TEST_F(GameHelpsTest, UndoOfADeletionGrowsTheDotBackAndKeepsTheScore) {
  LayStuck();
  panel_->targetScore = 40;
  const auto before = Rows();
  game_->TipRemove();
  // Once TipRemove is armed, pressing and releasing on the same cell deletes its dot.
  game_->StartTouch(At({3, 2}));
  game_->EndTouch(At({3, 2}));
  Settle();
  ASSERT_NE(Rows(), before);
  game_->TipUndo();
  EXPECT_EQ(Rows(), before);
  Dot* back = DotAt({3, 2});
  // Unlike after a merge, the dot has nowhere to glide from, so it stands in its own cell at once
  // and only its scale is animated.
  EXPECT_EQ(back->rect().anchoredPosition, At({3, 2}));
  Step(3);
  EXPECT_LT(back->rect().localScale.x, 1);  // growing in its cell
  Settle();
  EXPECT_FLOAT_EQ(back->rect().localScale.x, 1);
  EXPECT_EQ(panel_->targetScore, 40);
  ExpectRestingBoard();
}

TEST_F(GameHelpsTest, UndoWithAnEmptyRecordOnlyAppliesTheScore) {
  LayStuck();
  const auto before = Rows();
  panel_->targetScore = 10;
  game_->undoDotList.emplace();
  game_->undoDotList->emplace_back(9, Vec2{20, 20});  // matches no dot either
  // The value is added to the score as it stands, so 10 + -4 gives 6; a merge therefore has to be
  // recorded as a negative amount.
  game_->undoScore = -4;
  game_->TipUndo();
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(panel_->targetScore, 6);
  EXPECT_FALSE(game_->undoDotList.has_value());
}

// --- Revive -----------------------------------------------------------------

TEST_F(GameHelpsTest, ReviveLaysTheLevelsOutInASnakeAndResumes) {
  LayBoard([](int x, int y) { return (x * 5 + y * 3) % 3; });  // levels 0 to 2
  for (auto [c, level] : {std::pair{Cell{6, 5}, 5},
                          {Cell{0, 3}, 5},
                          {Cell{2, 2}, 3},
                          {Cell{4, 0}, 3},
                          {Cell{5, 5}, 3}})
    DotAt(c)->UpdateNumLevel(level);
  std::vector<int> sorted;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) sorted.push_back(game_->LevelAt(x, y));
  // Sorting through reverse iterators puts the highest level first.
  std::sort(sorted.rbegin(), sorted.rend());
  // An undo record from before the revive would no longer fit the rearranged board, so Revive has
  // to drop it.
  game_->undoDotList.emplace();
  game_->status = PLAYSTATUS::STOP;
  game_->Revive();
  EXPECT_EQ(game_->LevelAt(0, 0), 5);
  EXPECT_EQ(game_->LevelAt(1, 0), 5);
  for (int x : {2, 3, 4}) EXPECT_EQ(game_->LevelAt(x, 0), 3);
  // Index into the sorted list: 7 per full row, then x in even rows and 6 - x in odd ones. Cell
  // (6, 1) gets 7 + 0 = 7 and cell (0, 1) gets 7 + 6 = 13.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(game_->LevelAt(x, y), sorted[7 * y + (y % 2 == 0 ? x : 6 - x)]) << Cell{x, y};
  EXPECT_EQ(game_->LevelAt(6, 1), sorted[7]);  // the eighth sits above the seventh
  EXPECT_EQ(game_->status, PLAYSTATUS::RUN);
  EXPECT_FLOAT_EQ(game_->holdTouchTim, 0.2f);
  EXPECT_FALSE(game_->undoDotList.has_value());
  Settle();
  ExpectRestingBoard();
  EXPECT_FALSE(game_->IsInvoking("GameFinish"));  // its stuck check found moves
}

}  // namespace
