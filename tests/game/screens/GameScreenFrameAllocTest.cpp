// A steady frame of the whole game screen, with everything the scene draws around the board
// (chain rings, the preview, the glow of the light help), allocates nothing.
#include <chrono>
#include <thread>

#include "ScreenFixture.h"
#include "game/pieces/Dot.h"
#include "support/AllocationCounter.h"

namespace {

class GameScreenFrame : public ScreenFixture {
 protected:
  engine::Vec2 Screen(engine::Vec2 board) {
    return Board().rect().LocalToWorld().Apply(board) * Canvas().scaleFactor();
  }
  void Finger(void (engine::Input::*phase)(int, engine::Vec2), engine::Vec2 board) {
    const engine::Vec2 at = Screen(board);
    backend->pending.push_back([=](engine::Input& in) { (in.*phase)(0, at); });
    Step();
  }
};

TEST_F(GameScreenFrame, ASteadyFrameWithAChainDrawnAndTheBoardLitAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer brings its own operator new";
#endif
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  // The advert network answers its loads after half a second of real time, which a loaded
  // machine spends before the measured frames: no answer may land among them.
  engine::AdNetwork::Configure({.loadDelay = 3600, .fill = false});
  StartGame();
  // The scene's start-up requests (the feeds, the registration) are answered in real time;
  // an answer landing among the measured frames would allocate, so wait for all of them.
  while (engine.web().pending() > 0) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Run(1.5f);
  Game& game = Board();
  game.GameClear(false);
  for (int x = 0; x < game.cellSizeX; ++x)
    for (int y = 0; y < game.cellSizeY; ++y)
      game.dots[x][y] = game.NewDot(x == 0 ? 0 : 5 + (x + y) % 3, x, y, game.CellToPos(x, y));
  game.holdTouchTim = 0;
  game.TipLight();
  Step();
  Finger(&engine::Input::TouchDown, game.CellToPos(0, 0));
  for (int y = 1; y < game.cellSizeY; ++y) Finger(&engine::Input::TouchMove, game.CellToPos(0, y));
  ASSERT_EQ(game.linkLines.size(), static_cast<size_t>(game.cellSizeY));
  const engine::Vec2 end = game.CellToPos(0, game.cellSizeY - 1);
  for (int i = 0; i < 3; ++i) Finger(&engine::Input::TouchMove, end + engine::Vec2{float(i), 40});

  for (int frame = 0; frame < 10; ++frame) {
    const engine::Vec2 at = Screen(end + engine::Vec2{float(frame % 5), 40});
    backend->pending.push_back([=](engine::Input& in) { in.TouchMove(0, at); });
    testsupport::AllocationCounter counter;
    engine.Step(kFrame);
    EXPECT_EQ(counter.count(), 0) << "frame " << frame;
  }
  EXPECT_EQ(game.tipStatus, TIPSTATUS::LIGHT);
}

}  // namespace
