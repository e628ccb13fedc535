// How long the loop may sleep after a frame that showed nothing new: until the next
// timed work, at once while anything moves by itself.
#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"

using namespace enginetest;
using engine::Routine;

namespace {

// Supplies one routine with a timed wait, which lets the loop sleep, and one that needs every
// frame, which does not.
class Waiter : public engine::Component {
 public:
  Routine Sleep(float seconds) { co_await engine::WaitSeconds{seconds}; }
  Routine EveryFrame() {
    for (;;) co_await engine::NextFrame{};
  }
};

class IdleTest : public EngineFixture {
 protected:
  // The settling frame gets the new component's start-up out of the way, so a test begins with
  // nothing pending.
  IdleTest() : waiter(root().CreateChild("Waiter").AddComponent<Waiter>()) { Settle(); }
  Waiter& waiter;
};

TEST_F(IdleTest, NothingWaitingSleepsUntilInput) {
  EXPECT_EQ(engine().SecondsUntilWork(), std::numeric_limits<double>::infinity());
}

// Routine delays count in scaled time, while the answer is in real seconds: 2 / 0.5 = 4, and at
// scale 0 the moment never comes.
TEST_F(IdleTest, TimedWorkWakesWhenItIsDueInRealTime) {
  struct Case {
    const char* what;
    float timeScale;
    double expected;
  };
  const Case cases[] = {{"a routine at normal speed", 1.f, 2.0},
                        {"at half speed twice as late", 0.5f, 4.0},
                        {"with time stopped never", 0.f, std::numeric_limits<double>::infinity()}};
  for (const Case& c : cases) {
    engine().time().setTimeScale(c.timeScale);
    engine::RoutineId id = waiter.StartRoutine(waiter.Sleep(2.f));
    const double wait = engine().SecondsUntilWork();
    // Infinity needs its own check, since infinity minus infinity is not a number and EXPECT_NEAR
    // would fail.
    if (std::isinf(c.expected))
      EXPECT_TRUE(std::isinf(wait)) << c.what;
    else
      EXPECT_NEAR(wait, c.expected, 1e-4) << c.what;
    // Leaves nothing waiting, so the next case and the delayed call below are measured alone.
    engine().scheduler().Stop(id);
  }
  engine().time().setTimeScale(1);
  engine().scheduler().Invoke(waiter, "Later", 0.5f, [] {});
  EXPECT_NEAR(engine().SecondsUntilWork(), 0.5, 1e-4) << "a delayed call";
}

TEST_F(IdleTest, WhatMovesByItselfKeepsTheFrameRate) {
  waiter.StartRoutine(waiter.EveryFrame());
  EXPECT_EQ(engine().SecondsUntilWork(), 0) << "a routine waiting for the next frame";
  // Each cause is removed before the next is added; otherwise a zero could come from the earlier
  // one.
  engine().scheduler().StopAll(waiter);
  engine().tweens().Scale(waiter.object(), 2.f, 1.f);
  EXPECT_EQ(engine().SecondsUntilWork(), 0) << "a tween";
  engine().tweens().Cancel(waiter.object());
  engine().input().TouchDown(0, {10, 10});
  EXPECT_EQ(engine().SecondsUntilWork(), 0) << "a finger held down";
  engine().input().TouchUp(0, {10, 10});
  // Two frames are needed because a press and release that arrive together show as began in one
  // frame and ended in the next.
  Frames(2);
  EXPECT_GT(engine().SecondsUntilWork(), 1e6) << "all of it over";
  // The request is made between frames and holds until the next step has run, after which the wait
  // is long again.
  engine().KeepAwake();
  EXPECT_EQ(engine().SecondsUntilWork(), 0) << "asked to keep awake in this frame";
  Frames(1);
  EXPECT_GT(engine().SecondsUntilWork(), 1e6) << "only for that frame";
}

}  // namespace
