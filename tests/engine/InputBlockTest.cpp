#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

// A full-screen cover must not leave the game in the middle of a drag.
TEST(InputBlock, HeldFingerEndsOnceAsCancelledThenTheGameSeesNothing) {
  Engine engine;
  Input& in = engine.input();
  in.TouchDown(0, {100, 100});
  engine.Step(1.f / 60);
  ASSERT_EQ(in.touchCount(), 1);

  in.blocked = true;
  engine.Step(1.f / 60);
  // What the frame saw is gone after it; check inside the next frame's view.
  in.blocked = true;
  in.ApplyBlock();
  EXPECT_EQ(in.touchCount(), 0) << "the cancel shows in one frame only";
  EXPECT_EQ(in.rawTouchCount(), 1) << "the cover still reads the finger";

  in.blocked = false;
  in.ApplyBlock();
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(InputBlock, TheFirstCoveredFrameReportsTheHeldFingerAsCancelled) {
  Engine engine;
  Input& in = engine.input();
  in.TouchDown(0, {100, 100});
  engine.Step(1.f / 60);
  in.blocked = true;
  in.ApplyBlock();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.backKeyDown());
}
