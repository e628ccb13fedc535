// What a merge earns on screen, and the preview and the note around it, read from the real
// scene and kept as screenshots: chains of 2, 6 and 12 at the merge, a new highest dot, the
// preview during a chain of five, the out-of-moves moment, and reduce motion.
#include <vector>

#include "LookFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSettings.h"
#include "game/screens/PassPanel.h"
#include "game/screens/TextFormat.h"
#include "game/screens/BkgPanel.h"
#include "scenes/ChainRewards.h"
#include "scenes/DotMarks.h"
#include "scenes/OutOfMovesNote.h"
#include "support/AllocationCounter.h"

using engine::Vec2;

namespace {

// A board no chain can be drawn on, but for the cells the test names.
int Filler(int x, int y) {
  return 5 + (x % 2) * 3 + (y + x / 2 * 2) % 6;
}

class RewardsLookTest : public LookFixture {
 protected:
  // The snake up column 0 and down column 1: up to 12 cells, each with its level.
  std::vector<std::pair<int, int>> Snake(size_t n) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < 6; ++y) cells.push_back({0, y});
    for (int y = 5; y >= 0; --y) cells.push_back({1, y});
    cells.resize(n);
    return cells;
  }
  void LayOutChain(const std::vector<std::pair<int, int>>& cells, const std::vector<int>& levels) {
    std::vector<int> board;
    for (int x = 0; x < Board().cellSizeX; ++x)
      for (int y = 0; y < Board().cellSizeY; ++y) {
        int level = Filler(x, y);
        for (size_t i = 0; i < cells.size(); ++i)
          if (cells[i] == std::make_pair(x, y)) level = levels[i];
        board.push_back(level);
      }
    LayOut(board);
  }
  Vec2 Cell(std::pair<int, int> c) { return Board().CellToPos(c.first, c.second); }
  void Draw(const std::vector<std::pair<int, int>>& cells) {
    Down(Cell(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) Move(Cell(cells[i]));
  }
  // Draws a chain of `n` dots of 2 and lets it go; returns the points it scored.
  int64_t MergeTwos(size_t n) {
    auto cells = Snake(n);
    LayOutChain(cells, std::vector<int>(n, 0));
    const int64_t before = GameScreen().targetScore;
    Draw(cells);
    Up(Cell(cells.back()));
    return GameScreen().targetScore - before;
  }
  std::vector<engine::Text*> Showing(const std::string& name) {
    std::vector<engine::Text*> found;
    for (auto& f : Rewards().floaters)
      if (name == "points" && f.label->object().activeInHierarchy()) found.push_back(f.label);
    if (name == "praise" && Rewards().praise->object().activeInHierarchy())
      found.push_back(Rewards().praise);
    return found;
  }
  ChainRewards& Rewards() { return *Find("board/rewards")->GetComponent<ChainRewards>(); }
};

TEST_F(RewardsLookTest, EachMergeFloatsThePointsItScoredWithABurstAndPraise) {
  StartGame();
  const struct {
    size_t length;
    const char* praise;
  } cases[] = {{2, "NICE"}, {6, "GREAT!"}, {12, "INCREDIBLE!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Run(2.f);  // the last merge's rewards are over
    const int64_t points = MergeTwos(c.length);
    ASSERT_EQ(points, static_cast<int64_t>(2 * c.length));
    Run(0.15f);
    Shot("reward_chain_" + std::to_string(c.length));
    auto labels = Showing("points");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "+" + TextFormat::N0(points));
    ASSERT_EQ(Showing("praise").size(), 1u);
    EXPECT_EQ(Showing("praise")[0]->text, c.praise);
    Run(1.5f);
    EXPECT_TRUE(Showing("points").empty()) << "gone after its time";
  }
}

// What the rewards do each frame after a merge (move and fade their pieces) allocates nothing.
TEST_F(RewardsLookTest, TheRewardsFramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer brings its own operator new";
#endif
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  StartGame();
  MergeTwos(12);
  ChainRewards& rewards = Rewards();
  ASSERT_TRUE(rewards.shaking());
  long allocations = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    testsupport::AllocationCounter counter;
    rewards.FrameUpdate();
    allocations += counter.count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(RewardsLookTest, ANewHighestDotIsCelebrated) {
  StartGame();
  auto cells = Snake(5);
  LayOutChain(cells, {0, 0, 1, 2, 3});  // 2 + 2 + 4 + 8 + 16 = 32, above the game's 16
  Draw(cells);
  Up(Cell(cells.back()));
  Run(0.2f);
  Shot("reward_new_highest");
  ASSERT_EQ(Showing("praise").size(), 1u);
  EXPECT_EQ(Showing("praise")[0]->text, ChainRewards::kNewHighest);
  Run(2.f);
  // The same height again is no news.
  LayOutChain(cells, {0, 0, 1, 2, 3});
  Draw(cells);
  Up(Cell(cells.back()));
  Run(0.2f);
  ASSERT_EQ(Showing("praise").size(), 1u);
  EXPECT_EQ(Showing("praise")[0]->text, "GOOD!");
}

TEST_F(RewardsLookTest, ThePreviewCoversNoDotDuringAChain) {
  StartGame();
  auto cells = Snake(5);
  LayOutChain(cells, {0, 0, 1, 2, 3});
  Down(Cell(cells.front()));
  engine::SceneObject* preview = Find("board/preview");
  for (size_t i = 1; i < cells.size(); ++i) {
    Move(Cell(cells[i]));
    const Vec2 p = preview->rect().anchoredPosition;
    const Vec2 half = preview->rect().size() * 0.5f * preview->rect().localScale.x;
    ASSERT_GT(half.x, 0) << "the preview shows";
    for (int x = 0; x < Board().cellSizeX; ++x)
      for (int y = 0; y < Board().cellSizeY; ++y) {
        const auto& dot = Board().DotAt(x, y)->rect();
        const Vec2 d = dot.anchoredPosition;
        const Vec2 dh = dot.size() * 0.5f;
        const bool overlaps = std::abs(p.x - d.x) < half.x + dh.x && std::abs(p.y - d.y) < half.y + dh.y;
        EXPECT_FALSE(overlaps) << "link " << i << " covers the dot in cell " << x << "," << y;
      }
  }
  Shot("preview_chain_of_five");
  EXPECT_EQ(Board().text->text, "32");
  Up(Cell(cells.back()));
}

TEST_F(RewardsLookTest, ReduceMotionTurnsTheShakeOff) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    StartGame();
    PlayerSettings::SetReduceMotion(reduced);
    engine::SceneObject& shaken = *Find("GamePanel/gameGo");
    const Vec2 home = shaken.rect().anchoredPosition;
    MergeTwos(12);
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
      Step();
      furthest = std::max(furthest, (shaken.rect().anchoredPosition - home).Magnitude());
    }
    if (reduced)
      EXPECT_EQ(furthest, 0) << "the board stays still";
    else
      EXPECT_GT(furthest, 1) << "the longest chains shake the board";
    Run(0.5f);
    EXPECT_EQ(shaken.rect().anchoredPosition, home) << "and it is back where it was";
    TearDown();
    SetUp();
  }
}

TEST_F(RewardsLookTest, AStuckBoardSaysSoBeforeTheResult) {
  StartGame();
  std::vector<int> levels(static_cast<size_t>(Board().cellSizeX * Board().cellSizeY));
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<int>(i % 15) + (i >= 15 ? 1 : 0);
  LayOut(levels);  // no two cells alike next to each other
  Board().CheckEnd();
  engine::SceneObject* note = Board().object().Find("outOfMoves");
  ASSERT_NE(note, nullptr);
  Run(0.3f);
  EXPECT_TRUE(note->activeInHierarchy());
  Shot("out_of_moves");
  Run(1.5f);
  EXPECT_TRUE(UIManager::selfInstance->passPanel->object().activeSelf()) << "the result follows";
  EXPECT_FALSE(note->activeInHierarchy());
}

}  // namespace

namespace {

class SettingsLookTest : public LookFixture {};

// The theme picker shows each theme's own picture under its name, the one in use framed.
TEST_F(SettingsLookTest, TheSettingsAndTheThemePickerShowWhatTheyOffer) {
  Open();
  Press("MenuPanel/NextPanel");
  Run(0.6f);
  Shot("settings");
  Press("SettingPanel/card/OpenThemes");
  Run(0.2f);
  Shot("theme_picker");
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject* pick = Find("ThemePicker/card/theme" + std::to_string(i) + "/Pick");
    ASSERT_NE(pick, nullptr);
    const SDL_Color c = At(pick->rect().WorldCenter());
    EXPECT_LT(c.r + c.g + c.b, 3 * 160) << "theme " << i << " shows its dark picture, not the card";
  }
}

}  // namespace

namespace {

class ColourMarksLookTest : public LookFixture {};

// Levels the colour-blind confuse (2 and 32, 4 and 16, 8 and 128: within four of each other)
// carry different marks, on every theme; with the setting off no dot carries one.
TEST_F(ColourMarksLookTest, LevelsWithinFourOfEachOtherDifferByMark) {
  for (int a = 0; a < 40; ++a)
    for (int d = 1; d <= 4; ++d)
      EXPECT_STRNE(DotMarks::MarkOf(a), DotMarks::MarkOf(a + d)) << a << " and " << a + d;

  StartGame();
  std::vector<int> levels;
  for (int i = 0; i < Board().cellSizeX * Board().cellSizeY; ++i) levels.push_back(i % 15);
  LayOut(levels);
  const auto markOf = [&](int x, int y) -> engine::Image* {
    return Board().DotAt(x, y)->object().GetComponent<DotMarks>()->mark;
  };
  EXPECT_FALSE(markOf(0, 0)->object().activeSelf()) << "off by default";

  PlayerSettings::SetColourMarks(true);
  LayOut(levels);
  Step();
  for (int x = 0; x < Board().cellSizeX; ++x)
    for (int y = 0; y < Board().cellSizeY; ++y) {
      engine::Image* mark = markOf(x, y);
      ASSERT_TRUE(mark->object().activeInHierarchy());
      EXPECT_EQ(mark->sprite, DotMarks::MarkOf(Board().DotAt(x, y)->numberLevel));
    }
  for (int theme = 0; theme < 5; ++theme) {
    UIManager::selfInstance->bkgPanel->SelectTheme(theme);
    Run(0.1f);
    Shot("colour_marks_theme" + std::to_string(theme));
  }
}

}  // namespace

namespace {

class LevelUpLookTest : public LookFixture {};

// The banner rises into its place and settles while the bar's glow flares and dies away,
// all within the screen's two seconds; with reduce motion it stands in place at its size.
TEST_F(LevelUpLookTest, TheBannerRisesAndSettlesAndTheBarGlows) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    StartGame();
    PlayerSettings::SetReduceMotion(reduced);
    engine::SceneObject& banner = *GameScreen().levelUp;
    const Vec2 home = banner.rect().anchoredPosition;
    GameScreen().AddScore(2000);
    Run(0.5f);  // the count reaches the band
    ASSERT_TRUE(banner.activeSelf());
    engine::SceneObject* glow = Find("levelBar/barGlow");
    Step(3);
    if (!reduced) Shot("level_up_mid");
    if (reduced) {
      EXPECT_EQ(banner.rect().anchoredPosition, home);
      EXPECT_EQ(banner.rect().localScale.x, 1);
    } else {
      EXPECT_LT(banner.rect().anchoredPosition.y, home.y) << "still rising";
    }
    EXPECT_GT(glow->GetComponent<engine::Image>()->color.a, 0.2f);
    Run(1.1f);
    EXPECT_EQ(banner.rect().anchoredPosition, home) << "settled";
    EXPECT_EQ(glow->GetComponent<engine::Image>()->color.a, 0) << "the glow is over";
    TearDown();
    SetUp();
  }
}

}  // namespace
