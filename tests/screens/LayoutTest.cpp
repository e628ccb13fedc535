// The scene on screens of other shapes than the reference.
#include "engine/ui/Image.h"
#include "game/screens/BkgPanel.h"
#include "screens/ScreenFixture.h"

namespace {

// Resizes the screen under an open scene and checks that the background picture covers the canvas
// and keeps its proportions.
class Layout : public ScreenFixture {};

TEST_F(Layout, TheBackgroundCoversAnyScreenWithoutStretching) {
  const engine::Vec2 screens[] = {{720, 1280}, {1080, 2400}, {1920, 1080}, {800, 800}};
  Open();
  for (engine::Vec2 screen : screens) {
    backend->setScreenSize(screen);
    Step();
    const engine::Vec2 canvas = Canvas().size();
    const engine::Vec2 picture = Ui().bkgPanel->bkgImgs.front()->rect().size();
    // A square canvas of width w needs a picture about 1.78 w high, so overflow is fine and only a
    // shortfall fails.
    EXPECT_GE(picture.x, canvas.x - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_GE(picture.y, canvas.y - 0.5f) << screen.x << "x" << screen.y;
    EXPECT_NEAR(picture.x / picture.y, 720.f / 1280.f, 1e-3) << screen.x << "x" << screen.y;
  }
}

}  // namespace
