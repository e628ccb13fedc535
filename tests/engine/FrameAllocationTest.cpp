/*
 * Checks that a busy scene stops allocating once it has warmed up. The fixture fills a canvas with
 * images, three kinds of endless tweens and three kinds of endless routines. The test runs warm-up
 * frames, counts allocations over a second stretch, and then makes sure that the tweens, routines
 * and workers were really active, since an idle scene would pass as well.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace enginetest;
using testsupport::AllocationCounter;

namespace {

// A little per-frame work, as a game piece does.
class Worker : public Component {
 public:
  int frames = 0;
  int wakes = 0;
  void FrameUpdate() override {
    ++frames;
    rect().anchoredPosition.x = static_cast<float>(frames % 50);
  }
  Routine Sleep(float seconds) {
    for (;;) {
      co_await WaitSeconds{seconds};
      ++wakes;
    }
  }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      ++wakes;
    }
  }
  Routine UntilEven() {
    for (;;) {
      // `frames` grows by one a frame, so the condition holds on every other frame.
      co_await WaitUntil{[this] { return frames % 2 == 0; }};
      ++wakes;
    }
  }
};

// 100 objects with a worker each, 100 running tweens and 50 waiting routines.
class FrameAllocationTest : public EngineFixture {
 protected:
  FrameAllocationTest() {
    backend().journalDraws = false;  // the journal's own growth is not the engine's
    SceneObject& canvas = root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
      SceneObject& o = canvas.CreateChild("dot" + std::to_string(i));
      o.AddComponent<Image>().sprite = "disc";
      workers.push_back(&o.AddComponent<Worker>());
      Tweens& tweens = engine().tweens();
      // Lengths run from 0.2 to 1.19 seconds, so the tweens turn round on different frames.
      float length = 0.2f + 0.01f * i;
      if (i % 3 == 0) tweens.Scale(o, 1.2f, length).loop(LoopMode::PingPong);
      if (i % 3 == 1) tweens.Rotate(o, 6, length).ease(Ease::Linear).loop(LoopMode::PingPong);
      if (i % 3 == 2)
        tweens.Value(o, 0, 1, length).loop(LoopMode::PingPong).onUpdate([&o](float v) {
          o.GetComponent<Image>()->color.a = v;
        });
    }
    for (int i = 0; i < 50; ++i) {
      Worker& w = *workers[i];
      // The sleeps last from 0.05 to 0.35 seconds, depending on i % 7.
      if (i % 3 == 0) w.StartRoutine(w.Sleep(0.05f * (i % 7 + 1)));
      if (i % 3 == 1) w.StartRoutine(w.EveryFrame());
      if (i % 3 == 2) w.StartRoutine(w.UntilEven());
    }
  }
  std::vector<Worker*> workers;
};

TEST_F(FrameAllocationTest, AWarmFrameAllocatesNothing) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  // 240 frames of 1/64 second are 3.75 seconds, enough for the longest tween to go there and back
  // (2.38 seconds) at least once.
  Frames(240);  // every pool and list has had its first use
  int wakesBefore = 0;
  for (auto* w : workers) wakesBefore += w->wakes;
  long allocations;
  {
    // The counter lives in its own block and is read before it ends, so the checks below are not
    // counted.
    AllocationCounter counter;
    Frames(120);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  // The frames did the work they were meant to.
  EXPECT_EQ(engine().tweens().activeCount(), 100);
  EXPECT_EQ(engine().scheduler().RunningCount(), 50);
  int wakesAfter = 0;
  for (auto* w : workers) wakesAfter += w->wakes;
  // The 17 routines that wake every frame give about 17 x 120 = 2040 wakes by themselves; the
  // sleeping and the conditional ones come on top.
  EXPECT_GT(wakesAfter - wakesBefore, 120 * 16);
  // 240 warm-up frames and 120 counted ones. This worker has no routine, so its count shows the
  // plain frame updates.
  EXPECT_EQ(workers[99]->frames, 360);
}

}  // namespace
