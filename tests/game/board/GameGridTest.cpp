// Grid geometry, the neighbour table, the registry and the pools.
#include <algorithm>
#include <cmath>
#include <set>

#include "BoardFixture.h"
#include "engine/prefs/Prefs.h"

using namespace boardtest;
using engine::Vec2;

namespace {

struct GeometryCase {
  const char* name;
  Vec2 screen;
  Vec2 offset;
  int columns, rows;
  Vec2 board, zeroOdd, zeroEven;
};

class GameGeometryTest : public BoardFixture, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  // Left empty because the test calls Build itself with the screen and margins of its case.
  void SetUp() override {}
};

TEST_P(GameGeometryTest, GridFitsTheCanvas) {
  const GeometryCase& c = GetParam();
  Build(c.screen, 4, c.offset);
  game_->GameInit();
  EXPECT_EQ(game_->cellSizeX, c.columns);
  EXPECT_EQ(game_->cellSizeY, c.rows);
  EXPECT_NEAR(game_->cellWidth, 86.6f, 1e-3);
  EXPECT_NEAR(game_->rect().size().x, c.board.x, 1e-3);
  EXPECT_NEAR(game_->rect().size().y, c.board.y, 1e-3);
  // The first column lies half the span left of the middle: -3 * 86.6 = -259.8 for 7 columns and
  // -5 * 86.6 = -433 for 11. Margins enlarge the rect but leave these centres where they were.
  EXPECT_NEAR(game_->zeroOddPos.x, c.zeroOdd.x, 1e-3);
  // Row 0 sits at -(rows * 100 + 50) / 2 + 50, which is -325 + 50 = -275 for six rows and -175 +
  // 50 = -125 for three.
  EXPECT_NEAR(game_->zeroOddPos.y, c.zeroOdd.y, 1e-3);
  EXPECT_NEAR(game_->zeroEvenPos.x, c.zeroEven.x, 1e-3);
  EXPECT_NEAR(game_->zeroEvenPos.y, c.zeroEven.y, 1e-3);
  ASSERT_EQ(static_cast<int>(game_->dots.size()), c.columns);
  for (const auto& column : game_->dots) EXPECT_EQ(static_cast<int>(column.size()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, GameGeometryTest,
    ::testing::Values(
        GeometryCase{"Reference",
                     {720, 1280},
                     {0, 0},
                     7,
                     6,
                     {606.2f, 650},
                     {-259.8f, -275},
                     {-259.8f, -225}},
        // A taller screen still stops at six rows.
        GeometryCase{
            "Tall", {720, 1600}, {0, 0}, 7, 6, {606.2f, 650}, {-259.8f, -275}, {-259.8f, -225}},
        // A wide window widens the canvas: more columns, no upper bound.
        GeometryCase{
            "Wide", {1000, 1280}, {0, 0}, 11, 6, {952.6f, 650}, {-433, -275}, {-433, -225}},
        // Margins come off both sides and grow the board by twice themselves.
        GeometryCase{"Margins",
                     {720, 1280},
                     {10, 20},
                     7,
                     6,
                     {626.2f, 690},
                     {-259.8f, -275},
                     {-259.8f, -225}},
        // A deep vertical margin leaves room for three rows.
        GeometryCase{"FewRows",
                     {720, 1280},
                     {0, 300},
                     7,
                     3,
                     {606.2f, 950},
                     {-259.8f, -125},
                     {-259.8f, -75}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell with the neighbours it has inside a 7 by 6 grid. The table runs clockwise from straight
// up: up, upper right, lower right, down, lower left, upper left.
struct NeighbourCase {
  Cell cell;
  std::vector<Cell> neighbours;  // in table order
};

class GameNeighbourTest : public BoardFixture,
                          public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(GameNeighbourTest, TableOrderAndEdges) {
  game_->GameInit();
  std::vector<Cell> found;
  for (int dir = 0; dir < 6; ++dir) {
    int nx = 0, ny = 0;
    // Directions that leave the grid are skipped, so comparing the whole list checks the order and
    // the edges together.
    if (game_->Neighbour(GetParam().cell.x, GetParam().cell.y, dir, nx, ny))
      found.push_back({nx, ny});
  }
  EXPECT_EQ(found, GetParam().neighbours);
}

// The side neighbours depend on the column's parity. From (2, 3) the upper right is (3, 3), in the
// same row, while from the raised column of (3, 3) it is (4, 4), one row up. The remaining cells
// lie on corners and edges, where between two and five directions survive.
INSTANTIATE_TEST_SUITE_P(
    Cells, GameNeighbourTest,
    ::testing::Values(NeighbourCase{{2, 3}, {{2, 4}, {3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 3}}},
                      NeighbourCase{{3, 3}, {{3, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 3}, {2, 4}}},
                      NeighbourCase{{0, 0}, {{0, 1}, {1, 0}}},
                      NeighbourCase{{1, 0}, {{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 1}}},
                      NeighbourCase{{6, 5}, {{6, 4}, {5, 4}, {5, 5}}},
                      NeighbourCase{{5, 5}, {{6, 5}, {5, 4}, {4, 5}}},
                      NeighbourCase{{6, 0}, {{6, 1}, {5, 0}}}));

using GameCellTest = BoardFixture;

// A round trip over the whole grid, which breaks if the half-cell shift of the odd columns is
// applied in one direction of the conversion but not in the other.
TEST_F(GameCellTest, EveryCellCentreMapsBackToItsCell) {
  game_->GameInit();
  for (int x = 0; x < game_->cellSizeX; ++x)
    for (int y = 0; y < game_->cellSizeY; ++y) {
      int cx = -1, cy = -1;
      ASSERT_TRUE(game_->PosToCell(At({x, y}), cx, cy));
      EXPECT_EQ((Cell{cx, cy}), (Cell{x, y}));
    }
  // Odd columns are half a cell higher.
  EXPECT_FLOAT_EQ(At({1, 0}).y - At({0, 0}).y, 50);
}

TEST_F(GameCellTest, PointsOutsideTheGridNameNoCell) {
  game_->GameInit();
  int x = 0, y = 0;
  // 60 units is more than half a cell both ways, 43.3 across and 50 up, so the nearest index falls
  // outside the grid: -60 / 86.6 = -0.69 rounds to column -1.
  EXPECT_FALSE(game_->PosToCell(At({0, 0}) - Vec2{60, 0}, x, y));
  EXPECT_FALSE(game_->PosToCell(At({6, 0}) + Vec2{60, 0}, x, y));
  EXPECT_FALSE(game_->PosToCell(At({0, 0}) - Vec2{0, 60}, x, y));
  EXPECT_FALSE(game_->PosToCell(At({0, 5}) + Vec2{0, 60}, x, y));
}

// A tie between two cells rounds to the even index, so 1.5 and 2.5 both give 2. Rounding halves
// upwards would turn the second into 3.
TEST_F(GameCellTest, HalfwayGoesToTheEvenNeighbour) {
  game_->GameInit();
  int x = 0, y = 0;
  // Rows are 100 units apart from -275 in column 0, so these are exact halves.
  ASSERT_TRUE(game_->PosToCell({At({0, 0}).x, -275 + 150}, x, y));
  EXPECT_EQ(y, 2);
  ASSERT_TRUE(game_->PosToCell({At({0, 0}).x, -275 + 250}, x, y));
  EXPECT_EQ(y, 2);
  // Cells of height 500 are 433 units wide in floats too, so column halves are exact as well.
  Build({4000, 1280});
  // GameInit derives the cell width and the column count from the height, so the height has to be
  // set before it runs.
  game_->cellHeight = 500;
  game_->GameInit();
  // The ties below are built from 433, so a width off by even the last float digit would turn them
  // into ordinary roundings.
  ASSERT_EQ(game_->cellWidth, 433.f);
  ASSERT_EQ(game_->cellSizeX, 8);
  // Offsets from column 0 in cell widths, each with the column it must give. The results are all
  // even columns, so the height of zeroOddPos is the centre of row 0 in each of them.
  const std::pair<float, int> columns[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}};
  for (auto [half, column] : columns) {
    ASSERT_TRUE(game_->PosToCell({game_->zeroOddPos.x + half * 433.f, game_->zeroOddPos.y}, x, y));
    EXPECT_EQ(x, column) << half;
  }
}

TEST_F(GameCellTest, ScreenTouchesLandInTheBoardFrame) {
  game_->GameInit();
  for (Cell c : {Cell{0, 0}, Cell{3, 3}, Cell{6, 5}}) {
    // ScreenOf turns a board point into a pixel and ScreenToBoard must undo it; the tolerance
    // covers float error in the two conversions.
    const Vec2 p = game_->ScreenToBoard(ScreenOf(At(c)));
    EXPECT_NEAR(p.x, At(c).x, 1e-3);
    EXPECT_NEAR(p.y, At(c).y, 1e-3);
  }
  // The board sits 20 units below the canvas centre: its centre is pixel (360, 620).
  const Vec2 centre = game_->ScreenToBoard({360, 620});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
}

// A dot of level n is worth 2^(n + 1), so a sum of 18 is cut to 16, which is level 3. The last two
// cases sit on either side of 2^62: a double cannot hold 2^62 - 1 and rounds it up, so working in
// floating point would give 61 for both.
TEST_F(GameCellTest, MergeLevelIsTheLargestPowerOfTwoNotAboveTheSum) {
  const std::pair<int64_t, int> cases[] = {{2, 0},
                                           {3, 0},
                                           {4, 1},
                                           {6, 1},
                                           {8, 2},
                                           {18, 3},
                                           {30, 3},
                                           {32, 4},
                                           {(int64_t{1} << 62) - 1, 60},
                                           {int64_t{1} << 62, 61}};
  for (auto [sum, level] : cases) EXPECT_EQ(Game::MergeLevel(sum), level) << sum;
}

using GamePoolTest = BoardFixture;

TEST_F(GamePoolTest, ClearLineRemovesFromTheEnd) {
  game_->GameInit();
  Settle();
  Dot* d = DotAt({0, 0});
  for (int i = 0; i < 3; ++i) game_->linkLines.push_back(game_->NewLine(d));
  // Copied because ClearLine empties linkLines, and the order of creation is needed afterwards.
  const std::vector<Line*> made = game_->linkLines;
  // The second argument is the number of lines to take off: 0 removes none, and 5 with only three
  // lines present removes those three and stops.
  game_->ClearLine(false, 0);
  EXPECT_EQ(game_->linkLines.size(), 3u);
  // The pool may already hold lines, so the order is checked from this position on.
  const size_t pooled = game_->cacheLines.size();
  game_->ClearLine(false, 5);
  EXPECT_TRUE(game_->linkLines.empty());
  ASSERT_EQ(game_->cacheLines.size(), pooled + 3);
  // Last first: the newest line is the oldest in the pool of these three.
  EXPECT_EQ(game_->cacheLines[pooled], made[2]);
  EXPECT_EQ(game_->cacheLines[pooled + 2], made[0]);
  for (Line* line : made) {
    EXPECT_FALSE(line->object().activeSelf());
    EXPECT_TRUE(line->linkDots.empty());
  }
}

TEST_F(GamePoolTest, ASecondGameReusesTheRegistryAndThePiecesOldestFirst) {
  game_->GameInit();
  Settle();
  // The address of the outer vector's storage; if it is unchanged, the second game filled the same
  // registry instead of allocating another.
  const auto* registry = game_->dots.data();
  // A copy of the dot pointers, so the later comparison is about the identity of the dots and not
  // just their levels.
  const auto before = game_->dots;
  const int children = game_->dotsParent->childCount();
  game_->GameInit();
  EXPECT_EQ(game_->dots.data(), registry);
  EXPECT_EQ(game_->dotsParent->childCount(), children);
  // Cleared column by column and refilled in the same order: every cell gets its own dot back.
  EXPECT_EQ(game_->dots, before);
  // All 42 dots went back to the pool and all 42 were taken out again, which is also why the child
  // count stays the same.
  EXPECT_TRUE(game_->cacheDots.empty());
}

TEST_F(GamePoolTest, APieceHandedBackTwiceIsPooledOnce) {
  game_->GameInit();
  Settle();
  Dot* d = DotAt({2, 2});
  // Taken out of the registry first, so that the dot is not on the board and in the pool at once.
  game_->dots[2][2] = nullptr;
  d->Clear(false);
  d->Clear(false);
  game_->RecycleDot(d);
  // Two Clears and a direct RecycleDot still leave one entry. A second entry would let the pool
  // deal the same dot to two cells.
  EXPECT_EQ(std::count(game_->cacheDots.begin(), game_->cacheDots.end(), d), 1);
  Line* line = game_->NewLine(DotAt({0, 0}));
  line->Clear(false);
  game_->RecycleLine(line);
  EXPECT_EQ(std::count(game_->cacheLines.begin(), game_->cacheLines.end(), line), 1);
}

TEST_F(GamePoolTest, ACanvasThatChangesSizeGetsARegistryOfTheNewSize) {
  game_->GameInit();
  Settle();
  backend_->setScreenSize({1000, 1280});
  // A frame has to pass for the new screen size to reach the canvas before GameInit measures it.
  Step();
  game_->GameInit();
  EXPECT_EQ(game_->cellSizeX, 11);
  ASSERT_EQ(game_->dots.size(), 11u);
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_NE(DotAt({x, y}), nullptr);
  Settle();
  game_->TipLight();  // walks the whole grid without leaving it
  backend_->setScreenSize({720, 1280});
  Step();
  game_->GameInit();
  EXPECT_EQ(game_->dots.size(), 7u);
  int active = 0;
  // The wide board used 11 * 6 = 66 dots and the narrow one needs 42, so the 24 left over must not
  // stay active.
  for (const auto& child : game_->dotsParent->children()) active += child->activeSelf();
  EXPECT_EQ(active, 42);
}

TEST_F(GamePoolTest, ACanvasWithoutRoomStillHoldsOneCellAndSkipsTheTutorial) {
  // Margins of 400 on both sides of a 720 wide canvas leave 720 - 800 = -80 units, yet the grid is
  // held at one column and one row. Guide step 0 asks for the tutorial.
  Build({720, 1280}, 0, {400, 500});
  engine::Log::Clear();
  game_->GameInit();
  EXPECT_EQ(game_->cellSizeX, 1);
  EXPECT_EQ(game_->cellSizeY, 1);
  EXPECT_TRUE(engine::Log::Contains("holds no full cell"));
  EXPECT_TRUE(engine::Log::Contains("too small for the tutorial"));
  EXPECT_FALSE(game_->isGuide);
  // The tutorial is marked as finished and not just left out of this game: 4 is the step after its
  // end.
  EXPECT_EQ(GameUser::Instance().guideStep, 4);
  EXPECT_NE(DotAt({0, 0}), nullptr);
}

TEST_F(GamePoolTest, ACellHeightOfZeroLaysNothingOutAndSaysSo) {
  engine::Log::Clear();
  // The layout is measured in cells of this height, so zero has to be refused before any size is
  // worked out.
  game_->cellHeight = 0;
  game_->GameInit();
  EXPECT_TRUE(engine::Log::Contains("cellHeight must be above 0"));
  EXPECT_EQ(game_->status, PLAYSTATUS::STOP);
  EXPECT_EQ(ActiveDots(), 0);
  Step(60);  // and the frames go on quietly
  game_->cellHeight = 100;
  game_->GameInit();
  EXPECT_EQ(ActiveDots(), 42);
}

TEST_F(GamePoolTest, StartsWithTheProfileLoadedAndAFreshLevelCounter) {
  EXPECT_EQ(Game::main, game_);
  EXPECT_EQ(game_->touchBase, touch_);
  EXPECT_EQ(game_->status, PLAYSTATUS::NONE);
  // The fallback of -1 tells a counter that was written as 0 from one that is missing.
  EXPECT_EQ(engine_->prefs()->GetInt("Level", -1), 0);
  // With a stored profile the counter is left alone.
  GameUser::Instance().guideStep = 4;
  GameUser::Save();
  engine_->prefs()->SetInt("Level", 5);
  engine_->scenes().LoadSceneNow("BoardTest");
  // The reloaded scene gets a frame to start before the board is looked at.
  Step();
  EXPECT_NE(game_, nullptr);
  EXPECT_EQ(Game::main, game_);
  EXPECT_EQ(engine_->prefs()->GetInt("Level", -1), 5);
  // Destroying the engine destroys the board, which must clear the static pointer so that it does
  // not dangle.
  engine_.reset();
  EXPECT_EQ(Game::main, nullptr);
}

}  // namespace
