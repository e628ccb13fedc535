// Feedback the board gives while it is played, read from rendered frames and kept as
// screenshots: the chain being drawn, the light and remove helps.
#include <vector>

#include "LookFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Res.h"
#include "scenes/DotMarks.h"

using engine::Vec2;

namespace {

class FeedbackLookTest : public LookFixture {
 protected:
  // Column 0 holds 2, 2, 4, 8, 16 from the bottom; no two other neighbours match.
  void LayOutChainColumn() {
    std::vector<int> levels;
    const int rows = Board().cellSizeY;
    for (int x = 0; x < Board().cellSizeX; ++x)
      for (int y = 0; y < rows; ++y) {
        // Level n shows the number 2 to the power n + 1, so levels 0, 0, 1, 2, 3 read 2, 2, 4, 8,
        // 16.
        const int chain[] = {0, 0, 1, 2, 3};
        // The other cells get levels 5 to 13, clear of the chain's 0 to 3. Going up a column the
        // level changes at each step: column 1 runs 8, 9, 10 and so on, column 2 starts 7, 8, 9.
        levels.push_back(x == 0 && y < 5 ? chain[y] : 5 + (x % 2) * 3 + (y + x / 2 * 2) % 6);
      }
    // LayOut reads the list column by column, so x has to be the outer loop above.
    LayOut(levels);
  }
  Vec2 Cell(int x, int y) { return Board().CellToPos(x, y); }
};

TEST_F(FeedbackLookTest, AChainOfFiveWearsRingsAndPreviewsItsMergeAboveTheBoard) {
  StartGame();
  LayOutChainColumn();
  Down(Cell(0, 0));
  // One cell at a time, with a frame after each move, so the dots join in order.
  for (int y = 1; y < 5; ++y) Move(Cell(0, y));
  // Off the centre of the cell by more than the tolerance below, so a preview placed over the dot
  // instead of the finger would fail.
  const Vec2 finger = Cell(0, 4) + Vec2{10, 12};
  Move(finger);
  Shot("chain_of_five");
  // One line for each dot in the chain, not one for each gap between dots.
  ASSERT_EQ(Board().linkLines.size(), 5u);
  for (int y = 0; y < Board().cellSizeY; ++y) {
    const auto* marks = Board().DotAt(0, y)->object().GetComponent<DotMarks>();
    EXPECT_EQ(marks->linkRing->color.a > 0, y < 5) << "row " << y;
  }
  // The preview: 2 + 2 + 4 + 8 + 16 = 32, on the colour of 32 over the finger's column, above
  // the board (covering no dot: RewardsLookTest).
  EXPECT_EQ(Board().text->text, "32");
  engine::SceneObject* preview = Find("board/preview");
  const Vec2 at = preview->rect().anchoredPosition;
  EXPECT_NEAR(at.x, finger.x, 1);
  EXPECT_GT(at.y, Board().rect().size().y * 0.5f) << "above the board's top row";
  const SDL_Color seen = At(Canvas(at) + Vec2{0, -16});
  // 32 is 2 to the power 5, hence level 4.
  const engine::Color want = Res::ColorOfLevel(4);
  EXPECT_NEAR(seen.r, want.r * 255, 40);
  EXPECT_NEAR(seen.g, want.g * 255, 40);
  EXPECT_NEAR(seen.b, want.b * 255, 40);

  Up(finger);
  Run(0.1f);
  Shot();
  // The preview object stays in the scene and is hidden by its scale, so the pointer found earlier
  // still serves.
  EXPECT_EQ(preview->rect().localScale.x, 0) << "gone with the chain";
}

TEST_F(FeedbackLookTest, LightGlowsOnTheDotsWithAMoveAndDimsTheRest) {
  StartGame();
  LayOutChainColumn();
  Board().TipLight();
  Run(0.3f);
  Shot("light_on");
  auto marks = [&](int x, int y) { return Board().DotAt(x, y)->object().GetComponent<DotMarks>(); };
  EXPECT_GT(marks(0, 0)->glow->color.a, 0) << "2 beside 2";
  EXPECT_EQ(marks(0, 0)->dim->color.a, 0);
  // Its neighbours in the column are a 2 and an 8.
  EXPECT_EQ(marks(0, 2)->glow->color.a, 0) << "4 has no 4 beside it";
  EXPECT_GT(marks(0, 2)->dim->color.a, 0);
  // Clearing the help must take away both marks, the glow and the dimming, within one frame.
  Board().ClearTipStatus();
  Step();
  EXPECT_EQ(marks(0, 0)->glow->color.a, 0);
  EXPECT_EQ(marks(0, 2)->dim->color.a, 0);
}

TEST_F(FeedbackLookTest, RemoveModeShakesEveryDot) {
  StartGame();
  Board().TipRemove();
  GameScreen().UpdateTipStatus2();
  Run(0.2f);
  Shot("remove_on");
  // This mark is an object switched on and off, unlike the glow and dimming, which are read from
  // their alpha.
  EXPECT_TRUE(Board().DotAt(0, 0)->warnDot->object().activeSelf());
}

}  // namespace
