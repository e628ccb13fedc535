// The scene on screens of other shapes than the reference.
#include "engine/ui/Image.h"
#include "game/pieces/Dot.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/ScreenFixture.h"

namespace {

class Layout : public ScreenFixture {};

TEST_F(Layout, TheBackgroundCoversAnyScreenWithoutStretching) {
  const engine::Vec2 screens[] = {{720, 1280}, {1080, 2400}, {1920, 1080}, {800, 800}};
  Open();
  for (engine::Vec2 screen : screens) {
    backend->setScreenSize(screen);
    Step();
    const engine::Vec2 canvas = Canvas().size();
    const engine::Vec2 picture = Ui().bkgPanel->bkgImgs.front()->rect().size();
    EXPECT_GE(picture.x, canvas.x - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_GE(picture.y, canvas.y - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_NEAR(picture.x / picture.y, 720.f / 1280.f, 1e-3) << screen.x << "x" << screen.y;
  }
}

// A phone of 19.5:9 with a notch and a home bar: the layout keeps to the safe area between them
// at the reference width, taller than the reference; the background and the veils reach the
// screen's edges.
TEST_F(Layout, ANotchedPhoneKeepsTheLayoutInTheSafeAreaAndTheBackgroundUnderAll) {
  const engine::Vec2 screen{1170, 2532};
  const float bottomBar = 102, notch = 141;
  backend->setScreenSize(screen);
  backend->insets = {0, bottomBar, 0, notch};
  StartGame();
  Run(1);
  const float scale = Canvas().scaleFactor();
  EXPECT_FLOAT_EQ(scale, 1170.f / 720);
  EXPECT_NEAR(Canvas().size().y, (screen.y - bottomBar - notch) / scale, 0.01f);
  const auto pixels = [&](const std::string& path) {
    const engine::RectTransform& r = Get(path).rect();
    const engine::Rect local = r.rect();
    const engine::Affine toWorld = r.LocalToWorld();
    return engine::Rect{toWorld.Apply(local.min) * scale, toWorld.Apply(local.max) * scale};
  };
  for (const char* path : {"GamePanel/OnPause", "TopPanel/OnTheme", "GamePanel/dock",
                           "gameGo/board", "GamePanel/labNow"}) {
    const engine::Rect r = pixels(path);
    EXPECT_GE(r.min.y, bottomBar - 0.5f) << path;
    EXPECT_LE(r.max.y, screen.y - notch + 0.5f) << path;
  }
  const auto coversScreen = [&](const std::string& path) {
    const engine::Rect r = pixels(path);
    return r.min.x <= 0.5f && r.min.y <= 0.5f && r.max.x >= screen.x - 0.5f &&
           r.max.y >= screen.y - 0.5f;
  };
  EXPECT_TRUE(coversScreen("BkgPanel/bkg"));
  Press("GamePanel/OnPause");
  Step();
  EXPECT_TRUE(coversScreen("PausePanel/veil"));
}

// A window made narrower during a game: the board laid out for the wide canvas.
class NarrowedWindow : public Layout {
 protected:
  // From a wide window into the game, then the window turns to the reference shape.
  void StartWideThenNarrow() {
    backend->setScreenSize({1920, 1080});
    Open();
    Press("MenuPanel/OnStart");
    Run(1.5f);
    backend->setScreenSize({720, 1280});
    Step();
  }
  void ExpectEveryDotOnCanvas() {
    const engine::Vec2 canvas = Canvas().size();
    for (const auto& column : Board().dots)
      for (const Dot* dot : column) {
        if (!dot) continue;
        const engine::Vec2 at = dot->rect().WorldCenter();
        EXPECT_TRUE(at.x > 0 && at.x < canvas.x && at.y > 0 && at.y < canvas.y)
            << "a dot of cell " << dot->mPos.x << "," << dot->mPos.y << " at " << at.x << ","
            << at.y << " is off the " << canvas.x << " x " << canvas.y << " canvas";
      }
  }
};

TEST_F(NarrowedWindow, TheTutorialBoardStaysOnScreenAndTakesTheChain) {
  User().guideStep = 2;  // the row of four, from the grid's left edge
  StartWideThenNarrow();
  ASSERT_TRUE(Board().isGuide);
  ASSERT_EQ(Board().guideDot.size(), 4u);
  ExpectEveryDotOnCanvas();
  Drag(Board().guideDot);
  EXPECT_EQ(User().guideStep, 3);
}

TEST_F(NarrowedWindow, ThePlayedBoardStaysOnScreenAndMerges) {
  PastTutorial();
  StartWideThenNarrow();
  ExpectEveryDotOnCanvas();
  // The far left column: two equal dots one above the other are always neighbours.
  Dot* low = Board().dots[0][0];
  Dot* high = Board().dots[0][1];
  ASSERT_TRUE(low && high);
  high->UpdateNumLevel(low->numberLevel);
  Drag({low, high});
  EXPECT_EQ(GameScreen().targetScore, 2 * (int64_t{2} << low->numberLevel));
}

}  // namespace
