// The interface helpers: the spinner.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/screens/RotateZ.h"

namespace {

// A power of two is held exactly in a float, so 64 frames make one second and 16 a quarter with no
// rounding.
constexpr float kFrame = 1.f / 64;  // adds up exactly

// A fresh engine with one scene holding a canvas.
class Helpers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The builder runs inside LoadSceneNow below, and that is when canvas gets its value. The
    // scene owns the object; the fixture only points to it.
    engine.scenes().Register("Test", [this](engine::Scene& scene) {
      canvas = &scene.root().CreateChild("Canvas");
      canvas->AddComponent<engine::Canvas>();
    });
    engine.scenes().LoadSceneNow("Test");
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(Helpers, RotateZTurnsClockwiseOnScreenForAPositiveSpeed) {
  struct Case {
    float speed;
    int rotateRight;
    float degreesAfterOneSecond;  // counter-clockwise positive, as the rectangle keeps it
  };
  // The expected angle is minus speed times rotateRight: 90 with -1 gives +90, and -45 with 1
  // gives +45.
  const Case cases[] = {{90, 1, -90}, {90, -1, 90}, {-45, 1, 45}, {0, 1, 0}};
  for (const Case& c : cases) {
    engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
    auto& rotate = spinner.AddComponent<RotateZ>();
    rotate.speed = c.speed;
    rotate.rotateRight = c.rotateRight;
    Step(64);
    EXPECT_NEAR(spinner.rect().rotation, c.degreesAfterOneSecond, 1e-3) << c.speed;
    engine.Destroy(spinner);
    Step();
  }
  // Clockwise as a player sees it: the top of the spinner moves to the right.
  engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
  spinner.AddComponent<RotateZ>().speed = 90;
  const engine::Vec2 topBefore = spinner.rect().LocalToWorld().Apply({0, 100});
  // A quarter of a second at 90 degrees a second is 22.5 degrees, which carries a point 100 above
  // the centre about 38 to the right. The bound of 30 leaves some room.
  Step(16);
  const engine::Vec2 topAfter = spinner.rect().LocalToWorld().Apply({0, 100});
  EXPECT_GT(topAfter.x, topBefore.x + 30);
}

TEST_F(Helpers, RotateZPicksADirectionEachTimeItIsShownWhenAskedTo) {
  engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
  auto& rotate = spinner.AddComponent<RotateZ>();
  rotate.randomDirect = true;
  bool sawLeft = false, sawRight = false;
  // The direction is picked on activation, so no frame has to run. With two equally likely
  // directions, 40 picks all falling the same way is about one chance in 550 billion.
  for (int i = 0; i < 40; ++i) {
    spinner.SetActive(false);
    spinner.SetActive(true);
    ASSERT_TRUE(rotate.rotateRight == 1 || rotate.rotateRight == -1);
    (rotate.rotateRight == 1 ? sawRight : sawLeft) = true;
  }
  EXPECT_TRUE(sawLeft && sawRight);
  rotate.randomDirect = false;
  rotate.rotateRight = -1;
  spinner.SetActive(false);
  spinner.SetActive(true);
  EXPECT_EQ(rotate.rotateRight, -1) << "a fixed direction is left alone";
}

}  // namespace
