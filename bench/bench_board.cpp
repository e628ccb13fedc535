// Cost of the board's per-frame step on a busy board: 7 x 6 dots all gliding,
// a chain of ten drawn, the finger moving over its end.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/pieces/Dot.h"
#include "scenes/BoardPrefabs.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.f / 60;

// The engine owns the scene, and canvas and game are bare pointers into it. The builder registered
// in the constructor sets them through a captured this, so they stay null until the scene has
// loaded, and the struct must not change address while that builder can run.
struct BusyBoard {
  engine::Engine engine{std::make_unique<engine::NullBackend>()};
  engine::Canvas* canvas = nullptr;
  Game* game = nullptr;
  Vec2 end;

  BusyBoard() {
    engine::Log::SetEcho(false);
    GameUser::ResetInstance();
    GameUser::Instance().guideStep = 4;
    RegisterBoardPrefabs(engine.templates());
    engine.scenes().Register("BoardBench", [this](engine::Scene& scene) {
      engine::SceneObject& canvasGo = scene.root().CreateChild("Canvas");
      canvas = &canvasGo.AddComponent<engine::Canvas>();
      game = &BuildBoardObjects(canvasGo);
    });
    engine.scenes().LoadSceneNow("BoardBench");
    engine.Step(kFrame);
    game->GameInit();
    Frames(120);
    DrawChain();
    Kick();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Takes a point in the board's own coordinates through its rect to world space, then scales it
  // by the canvas factor to get the position handed to the touch input.
  Vec2 Screen(Vec2 board) const {
    return game->rect().LocalToWorld().Apply(board) * canvas->scaleFactor();
  }

  // Ten 2s along row 0 and back along row 1, the rest levels no chain can reach.
  void DrawChain() {
    // Each pair is x, then y, and differs from the one before by one step along one axis, so the
    // finger never skips a cell.
    const int path[10][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                             {5, 0}, {6, 0}, {6, 1}, {5, 1}, {4, 1}};
    game->GameClear(false);
    for (int x = 0; x < game->cellSizeX; ++x)
      for (int y = 0; y < game->cellSizeY; ++y) {
        // Levels run from 5 to 8 and no two side-by-side cells match: (0,2) gives 5, (1,2) gives 6
        // and (0,3) gives 7.
        int level = 5 + (x + 2 * y) % 4;
        for (const auto& c : path)
          if (c[0] == x && c[1] == y) level = 0;
        game->dots[x][y] = game->NewDot(level, x, y, game->CellToPos(x, y));
      }
    game->holdTouchTim = 0;
    // No touch up follows, so the finger stays down and the chain is still held while frames are
    // measured.
    engine.input().TouchDown(0, Screen(game->CellToPos(path[0][0], path[0][1])));
    engine.Step(kFrame);
    for (int i = 1; i < 10; ++i) {
      engine.input().TouchMove(0, Screen(game->CellToPos(path[i][0], path[i][1])));
      engine.Step(kFrame);
    }
    end = game->CellToPos(path[9][0], path[9][1]);
  }

  // Sends every dot off so that it glides back to its cell.
  void Kick() {
    for (auto& column : game->dots)
      for (Dot* d : column) {
        // The offset is added to wherever the dot is now. Every cell must hold a dot, as the
        // pointer is used unchecked.
        d->rect().anchoredPosition += Vec2{0, 300};
        d->UpdatePos(0, nullptr, false);
      }
  }
};

void BM_BoardFrame(benchmark::State& state) {
  BusyBoard board;
  int frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {  // keep them gliding
      state.PauseTiming();
      board.Kick();
      state.ResumeTiming();
    }
    // The x offset cycles through 0 to 4, so the finger is at a new place each frame: frame 7 adds
    // 2, frame 10 adds 0.
    board.engine.input().TouchMove(0, board.Screen(board.end + Vec2{float(frame % 5), 300}));
    // Made after the touch is sent, so only what the board's step allocates is counted.
    testsupport::AllocationCounter counter;
    board.game->Step();
    allocations += counter.count();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // A broken chain would mean less work per frame, so the run is reported as an error instead of a
  // time.
  if (board.game->linkLines.size() != 10) state.SkipWithError("the chain fell apart");
}
BENCHMARK(BM_BoardFrame);

// The same board inside a whole engine frame (pointer events, tweens, delayed calls, drawing to
// nothing).
void BM_BoardEngineFrame(benchmark::State& state) {
  BusyBoard board;
  int frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      state.PauseTiming();
      board.Kick();
      state.ResumeTiming();
    }
    board.engine.input().TouchMove(0, board.Screen(board.end + Vec2{float(frame % 5), 300}));
    // The count here spans the whole engine step, so allocations outside the board are included.
    testsupport::AllocationCounter counter;
    board.engine.Step(kFrame);
    allocations += counter.count();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (board.game->linkLines.size() != 10) state.SkipWithError("the chain fell apart");
}
BENCHMARK(BM_BoardEngineFrame);

}  // namespace
