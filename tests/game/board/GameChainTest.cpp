// Drawing chains: which dots link, cut-back, the preview, the notes, merging and
// its score, and deleting in remove mode.
#include <algorithm>

#include "BoardFixture.h"

using namespace boardtest;
using engine::Vec2;

namespace {

// Filler around the cells under test: levels 5 to 8 with no two equal neighbours.
int Filler(int x, int y) {
  // Neighbours differ by 1 along a row, 2 up a column and 1 or 3 on the slants, modulo 4: cells
  // (0,0), (1,0), (0,1), (1,1) get 5, 6, 7, 8. The tests lay levels 0 to 3 in row 0, and a dot
  // joins at most one level up, so filler can't slip into their chains.
  return 5 + (x + 2 * y) % 4;
}

// Starts each test on a settled board whose start-up sounds are already used up. The tests then
// lay their own dots over it and drive the board's handlers.
class GameChainTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    game_->GameInit();
    Settle();
    // Played() returns only effects it hasn't reported before, so this call discards those of
    // GameInit and the fill.
    Played();
  }
  // Row 0 from the left holds `levels`; everything else is filler.
  void LayRow0(const std::vector<int>& levels) {
    // LayBoard also zeroes the input lock, so a test can draw right after laying its row.
    LayBoard([&](int x, int y) {
      return y == 0 && x < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(x)]
                                                           : Filler(x, y);
    });
  }
  static std::vector<Cell> Row0(int n) {
    std::vector<Cell> cells;
    for (int x = 0; x < n; ++x) cells.push_back({x, 0});
    return cells;
  }
  // A merge also leaves the chain's notes in the list, so tests of a single effect search for it
  // instead of comparing the whole list.
  bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// A level n dot shows 2^(n+1), so levels 0, 1, 2 are 2, 4, 8. The merged dot takes the largest
// power of two not above the chain's sum.
struct MergeCase {
  std::vector<int> levels;  // along row 0, merged into the last
  int mergedLevel;
  // The full sum, not the merged value: three 2s score 6 although the dot becomes a 4.
  int64_t score;
};

class GameMergeTest : public GameChainTest, public ::testing::WithParamInterface<MergeCase> {};

// Follows one merge from release to refill: first the state set at once by EndTouch, then, after
// Settle, what is left on the board.
TEST_P(GameMergeTest, TheChainCollapsesIntoItsLastDotAndScoresItsSum) {
  const MergeCase& c = GetParam();
  const int n = static_cast<int>(c.levels.size());
  LayRow0(c.levels);
  Dot* target = DotAt({n - 1, 0});
  // Collected before the merge, because afterwards these cells hold dots that fell in from above.
  std::vector<Dot*> others;
  for (int x = 0; x + 1 < n; ++x) others.push_back(DotAt({x, 0}));
  Draw(Row0(n));
  EXPECT_EQ(target->numberLevel, c.mergedLevel);
  // The target lies in row 0 with nothing below it to fall into, so the same object must still be
  // in its cell.
  EXPECT_EQ(DotAt({n - 1, 0}), target);
  EXPECT_EQ(panel_->targetScore, c.score);
  EXPECT_TRUE(game_->linkLines.empty());
  EXPECT_TRUE(Contains(Played(), "pageflip"));
  // The undo record: the target before the merge, every other dot in chain order, minus the score.
  ASSERT_TRUE(game_->undoDotTarget.has_value());
  EXPECT_EQ(*game_->undoDotTarget, Game::SimpleDot(c.levels.back(), Vec2(float(n - 1), 0)));
  ASSERT_TRUE(game_->undoDotList.has_value());
  std::vector<Game::SimpleDot> expected;
  for (int x = 0; x + 1 < n; ++x)
    expected.emplace_back(c.levels[static_cast<size_t>(x)], Vec2{float(x), 0});
  EXPECT_EQ(*game_->undoDotList, expected);
  // Stored negative, so that adding it to the score takes the merge back.
  EXPECT_EQ(game_->undoScore, -c.score);
  // The others fly into the target and go back to the pool; the columns refill.
  for (Dot* d : others) EXPECT_EQ(d->mPos, target->mPos);
  // 0.1 s for the merge, then the fill: each emptied column moves all six of its dots.
  EXPECT_NEAR(game_->holdTouchTim, 0.1f + 6 * 0.1f + 0.12f, 1e-5);
  // Two seconds of frames, well past the 0.82 s lock checked above, so flights and falls are over.
  Settle();
  for (Dot* d : others) EXPECT_FALSE(d->object().activeSelf());
  // One active dot for each of the 7 x 6 cells. A merged dot still showing would push the count
  // above 42.
  EXPECT_EQ(ActiveDots(), 42);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_NE(DotAt({x, y}), nullptr);
}

// The last case traced: 4 + 4 + 8 + 16 + 16 = 48, the largest power of two not above it is 32, and
// 32 is level 4. The score stays 48.
INSTANTIATE_TEST_SUITE_P(Chains, GameMergeTest,
                         ::testing::Values(MergeCase{{0, 0}, 1, 4},            // 2, 2 -> 4
                                           MergeCase{{0, 0, 0}, 1, 6},         // 2, 2, 2 -> 4
                                           MergeCase{{0, 0, 1}, 2, 8},         // 2, 2, 4 -> 8
                                           MergeCase{{0, 0, 0, 1, 2}, 3, 18},  // ... -> 16
                                           MergeCase{
                                               {1, 1, 2, 3, 3}, 4, 48}));  // 4, 4, 8, 16, 16 -> 32

struct LinkCase {
  // Becomes the test's name suffix, so it may hold only letters, digits and underscores, and must
  // differ from the other cases.
  const char* name;
  std::vector<std::string> rows;  // top row first; only the bottom rows are given
  std::vector<Cell> path;         // where the finger goes
  std::vector<Cell> chain;        // what ends up linked
};

class GameLinkTest : public GameChainTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GameLinkTest, OnlyLegalNeighboursJoin) {
  // LayRows reads the list from its end for each row of the board, so it needs all six rows. The
  // padding repeats itself and has equal dots above each other, which is harmless because no path
  // leaves the rows given by the case.
  std::vector<std::string> rows(6 - GetParam().rows.size(), "5678567");
  rows.insert(rows.end(), GetParam().rows.begin(), GetParam().rows.end());
  LayRows(rows);
  // The finger stays down: releasing would merge the chain and empty the lines that Chain() reads.
  Draw(GetParam().path, false);
  EXPECT_EQ(Chain(), GetParam().chain);
}

// The second dot must equal the first; after that a dot may equal the last one or be one level
// higher, but not lower. Slanted neighbours depend on the column: from odd column 1, cell (1,0)
// touches (2,1), while from even column 0, cell (0,0) does not touch (1,1).
INSTANTIATE_TEST_SUITE_P(
    Rules, GameLinkTest,
    ::testing::Values(
        LinkCase{"SecondMustMatchTheFirst", {"01....."}, {{0, 0}, {1, 0}}, {{0, 0}}},
        LinkCase{
            "ThenOneHigherJoins", {"001...."}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        LinkCase{"AfterAFourAFourJoins",
                 {"0011..."},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        LinkCase{"AfterAFourAnEightJoins",
                 {"0012..."},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        LinkCase{"AfterAFourATwoDoesNot",
                 {"0010..."},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                 {{0, 0}, {1, 0}, {2, 0}}},
        LinkCase{"TwoHigherNever", {"002...."}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}},
        LinkCase{"NotAcrossAGap", {"0.0...."}, {{0, 0}, {2, 0}}, {{0, 0}}},
        LinkCase{
            "NotDiagonallyAcrossAnEvenColumn", {".0.....", "0......"}, {{0, 0}, {1, 1}}, {{0, 0}}},
        LinkCase{"UpAnOddColumnsSlant", {"..0....", ".0....."}, {{1, 0}, {2, 1}}, {{1, 0}, {2, 1}}},
        LinkCase{"EmptyStartDrawsNothing", {".0....."}, {{0, 0}, {1, 0}}, {}},
        LinkCase{"TheCurrentEndChangesNothing",
                 {"00....."},
                 {{0, 0}, {1, 0}, {1, 0}},
                 {{0, 0}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets the hit radius between 0.44 and 0.46 of the cell width. Being inside the neighbour's
// cell is not enough to join it.
TEST_F(GameChainTest, ANeighbourCountsOnlyWithinAboutHalfACellOfItsCentre) {
  LayRow0({0, 0});
  game_->StartTouch(At({0, 0}));
  const float w = game_->cellWidth;
  // Straight up from the neighbour's centre, still inside its cell.
  game_->HoldTouch(At({1, 0}) + Vec2{0, 0.46f * w});
  EXPECT_EQ(Chain().size(), 1u);
  // A finger that joins nothing still drags the free end of the last line along.
  EXPECT_EQ(game_->linkLines.back()->targetPos, At({1, 0}) + Vec2(0, 0.46f * w));
  game_->HoldTouch(At({1, 0}) + Vec2{0, 0.44f * w});
  EXPECT_EQ(Chain().size(), 2u);
}

TEST_F(GameChainTest, ADotStillGlidingIsHitWhereItIsNotWhereItGoes) {
  LayRow0({0, 0});
  // Only the drawn position moves; the dot still belongs to cell (1,0). A finger on the cell's
  // centre is then 60 away and misses, while one 45 higher is 15 away and hits.
  DotAt({1, 0})->rect().anchoredPosition = At({1, 0}) + Vec2{0, 60};
  game_->StartTouch(At({0, 0}));
  game_->HoldTouch(At({1, 0}));
  EXPECT_EQ(Chain().size(), 1u);
  game_->HoldTouch(At({1, 0}) + Vec2{0, 45});  // still its cell, and near the dot
  EXPECT_EQ(Chain().size(), 2u);
}

TEST_F(GameChainTest, GoingBackCutsTheChainToThatDot) {
  LayRow0({0, 0, 0, 0});
  Draw(Row0(4), false);
  ASSERT_EQ(Chain().size(), 4u);
  // Each linked dot has its own line, so cutting four dots back to two must return exactly two
  // lines to this pool.
  const size_t pooled = game_->cacheLines.size();
  Played();
  game_->HoldTouch(At({1, 0}));
  EXPECT_EQ(Chain(), (std::vector<Cell>{{0, 0}, {1, 0}}));
  EXPECT_EQ(game_->cacheLines.size(), pooled + 2);
  EXPECT_EQ(game_->linkLines.back()->linkDots.size(), 1u);  // follows the finger again
  EXPECT_EQ(game_->linkLines.back()->targetPos, At({1, 0}));
  EXPECT_EQ(game_->nowLinkLv, 0);
  // With two dots linked, the next may be one level above the last, hence 1 while the last dot's
  // level is 0.
  EXPECT_EQ(game_->maxLinkLv, 1);
  // A cut-back plays the note of the new length: 2 % 14 + 1 = 3.
  EXPECT_EQ(Played(), (std::vector<std::string>{"p3"}));
  game_->HoldTouch(At({2, 0}));
  EXPECT_EQ(Chain().size(), 3u);
}

TEST_F(GameChainTest, BackToTheFirstDotTheNextMustMatchIt) {
  // The bottom two rows matter: a 4 sits above the first 2 and another 2 sits to its right, so
  // both kinds of follower are within reach of the same dot.
  LayRows({"5678567", "5678567", "5678567", "5678567", "1678567", "00.8567"});
  Draw({{0, 0}, {1, 0}}, false);
  Played();
  game_->HoldTouch(At({0, 0}));
  EXPECT_EQ(Chain(), (std::vector<Cell>{{0, 0}}));
  // A single dot allows no higher follower, so the limit must fall back from 1 to 0. Otherwise the
  // 4 tried below would join.
  EXPECT_EQ(game_->maxLinkLv, 0);
  // The length formula gives 1 % 14 + 1 = 2 here, whereas touching a first dot plays p1.
  EXPECT_EQ(Played(), (std::vector<std::string>{"p2"}));
  game_->HoldTouch(At({0, 1}));  // a 4 next to the first 2
  EXPECT_EQ(Chain().size(), 1u);
  game_->HoldTouch(At({1, 0}));
  EXPECT_EQ(Chain().size(), 2u);
}

TEST_F(GameChainTest, NotesClimbWithTheChainAndWrapAfterFourteen) {
  // A snake of 2s: row 0 left to right, row 1 right to left, then up column 0.
  LayBoard([](int, int y) { return y < 3 ? 0 : 5; });
  std::vector<Cell> path;
  // Seven cells out, seven back and one up make 15, each a neighbour of the one before, which is
  // just long enough to pass the wrap.
  for (int x = 0; x < 7; ++x) path.push_back({x, 0});
  for (int x = 6; x >= 0; --x) path.push_back({x, 1});
  path.push_back({0, 2});
  Draw(path, false);
  ASSERT_EQ(Chain().size(), 15u);
  std::vector<std::string> expected = {"p1"};
  // The second dot plays p3, since p1 belongs to the first touch and p2 is passed over. The 13th
  // plays p14, the 14th wraps to p1 and the 15th plays p2.
  for (int n = 2; n <= 15; ++n) expected.push_back("p" + std::to_string(n % 14 + 1));
  EXPECT_EQ(Played(), expected);
}

TEST_F(GameChainTest, ThePreviewShowsTheMergedValueAndClearsOnRelease) {
  LayRow0({0, 0, 0, 1});
  game_->StartTouch(At({0, 0}));
  game_->HoldTouch(At({1, 0}));
  EXPECT_EQ(game_->text->text, "4");
  game_->HoldTouch(At({2, 0}));
  EXPECT_EQ(game_->text->text, "4");  // 6 merges into a 4
  game_->HoldTouch(At({3, 0}));
  EXPECT_EQ(game_->text->text, "8");  // 10
  game_->HoldTouch(At({1, 0}));
  EXPECT_EQ(game_->text->text, "8");  // a cut-back keeps the last preview
  game_->EndTouch(At({1, 0}));
  // A cleared label holds a single space, not an empty string.
  EXPECT_EQ(game_->text->text, " ");
}

TEST_F(GameChainTest, ReleasingASingleDotOnlyDropsItsLine) {
  LayRow0({0, 1});
  const auto before = Rows();
  // Forced off so that the true expected after the release can't be left over from before the
  // touch.
  game_->needGuideHand = false;
  game_->StartTouch(At({0, 0}));
  // This also empties the record, so the later check on Played() covers the release alone.
  EXPECT_EQ(Played(), (std::vector<std::string>{"p1"}));
  game_->EndTouch(At({0, 0}));
  EXPECT_TRUE(game_->linkLines.empty());
  EXPECT_TRUE(game_->needGuideHand);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(panel_->targetScore, 0);
  EXPECT_FALSE(game_->undoDotList.has_value());
}

// The pulse and the sound need a level strictly above nowMaxLv, which is 3 at the start: reaching
// 3 again is silent, reaching 4 is not.
TEST_F(GameChainTest, OnlyAMergeAboveTheGamesHighestPulsesAndPlaysNewLevel) {
  LayRow0({2, 2, 3});
  Draw({{0, 0}, {1, 0}});  // 8 + 8 = 16: level 3, the start's highest
  EXPECT_EQ(DotAt({1, 0})->numberLevel, 3);
  EXPECT_FALSE(Contains(Played(), "newlevel"));
  EXPECT_FALSE(engine_->tweens().IsTweening(DotAt({1, 0})->object()));
  EXPECT_EQ(game_->nowMaxLv, 3);
  Settle();
  LayRow0({3, 3});
  Draw({{0, 0}, {1, 0}});  // 32: level 4
  EXPECT_TRUE(Contains(Played(), "newlevel"));
  EXPECT_TRUE(engine_->tweens().IsTweening(DotAt({1, 0})->object()));
  EXPECT_EQ(game_->nowMaxLv, 4);
}

// Runs the real input path, where Down, Move and Up each queue one event and step a frame, instead
// of calling the handlers as Draw does.
TEST_F(GameChainTest, TheEnginesTouchesDrawAndMergeAChain) {
  LayRow0({0, 0, 0});
  Down(At({0, 0}));
  Move(At({1, 0}));
  Move(At({2, 0}));
  EXPECT_EQ(Chain().size(), 3u);
  Up(At({2, 0}));
  EXPECT_EQ(panel_->targetScore, 6);
  // The lock that follows hides a new touch until it runs out.
  EXPECT_GT(game_->holdTouchTim, 0);
  Settle();
  EXPECT_EQ(game_->holdTouchTim, 0);
  game_->holdTouchTim = 0.5f;
  Down(At({3, 3}));
  EXPECT_TRUE(game_->linkLines.empty());
  game_->holdTouchTim = 0;
  // Lifts the finger that was ignored, so the next Down is a new touch and only the STOP status
  // can hold it back.
  Up(At({3, 3}));
  game_->status = PLAYSTATUS::STOP;
  Down(At({3, 3}));
  EXPECT_TRUE(game_->linkLines.empty());
}

// Column 0 has just dropped and refilled, so this also shows that a falling dot's glide does not
// count as a tween.
TEST_F(GameChainTest, AMergeWhileLitTurnsTheLightOff) {
  LayRow0({0, 0});
  game_->TipLight();
  EXPECT_TRUE(engine_->tweens().IsTweening(DotAt({0, 0})->object()));
  Draw(Row0(2));
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::NONE);
  for (int x = 0; x < 7; ++x)
    for (int y = 1; y < 6; ++y)
      EXPECT_FALSE(engine_->tweens().IsTweening(DotAt({x, y})->object())) << Cell{x, y};
}

// --- Remove mode --------------------------------------------------------------

class GameRemoveTest : public GameChainTest {
 protected:
  // Down already runs a frame and Up arrives in the frame after the wait, so the two are
  // framesHeld frames apart: 9 gives 9 / 60 = 0.15 s.
  void Press(Cell c, int framesHeld) {
    Down(At(c));
    Step(framesHeld - 1);
    Up(At(c));
  }
};

TEST_F(GameRemoveTest, AShortTapDeletesTheDotAndTheColumnFalls) {
  LayStuck();
  game_->TipRemove();
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::REMOVE);
  EXPECT_TRUE(engine_->tweens().IsTweening(DotAt({3, 2})->object()));  // every dot shakes
  // Both pointers are taken before the tap, because the fall puts the upper dot into the removed
  // one's cell.
  Dot* gone = DotAt({3, 2});
  Dot* above = DotAt({3, 3});
  const int level = gone->numberLevel;
  const int tips = GameUser::Instance().lastTipTimes;
  Played();
  Press({3, 2}, 9);  // 0.15 s
  EXPECT_EQ(DotAt({3, 2}), above);
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::NONE);
  EXPECT_EQ(Played(), (std::vector<std::string>{"btn"}));
  EXPECT_FALSE(game_->undoDotTarget.has_value());
  ASSERT_TRUE(game_->undoDotList.has_value());
  // A removal has no merge target, so the record is just the deleted dot with its old level and
  // cell.
  EXPECT_EQ(*game_->undoDotList, (std::vector<Game::SimpleDot>{{level, {3, 2}}}));
  EXPECT_EQ(game_->undoScore, 0);
  // Four dots move, three falling and one new, at 0.1 s each. The base is 0.2 s here, where a
  // merge has 0.1 s.
  EXPECT_NEAR(game_->holdTouchTim, 0.2f + 0.4f + 0.12f, 1e-4);  // set, then rows 2 to 5 move
  EXPECT_EQ(GameUser::Instance().lastTipTimes, tips + 1);
  EXPECT_EQ(panel_->targetScore, 0);
  Settle();
  EXPECT_FALSE(gone->object().activeSelf());
  EXPECT_FALSE(engine_->tweens().IsTweening(DotAt({0, 0})->object()));  // the shaking stopped
}

TEST_F(GameRemoveTest, ALongerPressOrAnEmptyCellDeletesNothing) {
  LayStuck();
  game_->TipRemove();
  const auto before = Rows();
  Press({3, 2}, 18);  // 0.3 s
  // The cell must be nulled as well as its dot cleared, since DotAt reads the array.
  game_->dots[5][5]->Clear(false);
  game_->dots[5][5] = nullptr;
  Press({5, 5}, 2);
  EXPECT_EQ(game_->tipStatus, TIPSTATUS::REMOVE);
  // Index 1 is row 4, under the emptied cell, and index 3 is row 2, where the long press was.
  // Index 0 is left out because the test itself emptied a cell there.
  EXPECT_EQ(Rows()[1], before[1]);
  EXPECT_EQ(Rows()[3], before[3]);
  EXPECT_FALSE(game_->undoDotList.has_value());
}

TEST_F(GameRemoveTest, ADragDrawsNoChain) {
  // Two equal neighbours, which would join outside remove mode.
  LayRow0({0, 0});
  game_->TipRemove();
  Down(At({0, 0}));
  Move(At({1, 0}));
  EXPECT_TRUE(game_->linkLines.empty());
}

}  // namespace
