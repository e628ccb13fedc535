/*
 * Runs the game loop headless to its two ends, a frame limit and a quit event. A component on the
 * canvas notes the frame count at each pause call, which shows when the pause came and that it
 * came once.
 */
#include "HeadlessFixture.h"
#include "platform/desktop/GameLoop.h"

namespace {

class PauseCounter : public engine::Component {
 public:
  std::vector<std::pair<int64_t, bool>> calls;
  void ApplicationPaused(bool paused) override {
    calls.push_back({engine::Engine::Get().time().frameCount(), paused});
  }
};

class GameLoopTest : public HeadlessFixture {};

TEST_F(GameLoopTest, FixedFramesStopAtTheLimitAndPauseOnTheWayOut) {
  auto& pauses = Start().AddComponent<PauseCounter>();
  engine::GameLoop loop(*engine_, *backend_, {.fixedStep = true, .maxFrames = 30});
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(engine_->time().frameCount(), 30);
  // 30 frames of 1/60 second make 0.5 seconds.
  EXPECT_NEAR(engine_->time().unscaledTime(), 0.5, 1e-4);
  EXPECT_EQ(pauses.calls, (std::vector<std::pair<int64_t, bool>>{{30, true}}));
}

TEST_F(GameLoopTest, ClosingTheWindowPausesOnceAndEndsTheRun) {
  auto& pauses = Start().AddComponent<PauseCounter>();
  engine_->Step(1.f / 60);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);  // through SDL's own queue, as the window manager would
  engine::GameLoop loop(*engine_, *backend_, {.fixedStep = true, .maxFrames = 100});
  loop.Run();
  // The pause arrives at count 1, then one more frame is counted before the loop ends.
  EXPECT_EQ(engine_->time().frameCount(), 2);
  EXPECT_EQ(pauses.calls, (std::vector<std::pair<int64_t, bool>>{{1, true}}));
}

}  // namespace
