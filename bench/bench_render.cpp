#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/ads/AdNetwork.h"
#include "platform/desktop/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/UIManager.h"
#include "scenes/Scenes.h"
#include "support/AllocationCounter.h"
#include "support/DrawScenes.h"

namespace {

void CountAllocations(benchmark::State& state, const testsupport::AllocationCounter& counter) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(counter.count()), benchmark::Counter::kAvgIterations);
}

// The share of the screen the last frame drew again.
void CountRedrawn(benchmark::State& state, const engine::SdlBackend& backend) {
  const SDL_Rect area = backend.composer().redrawn();
  const engine::Vec2 screen = backend.screenSize();
  state.counters["redrawn_share"] = area.w * area.h / (screen.x * screen.y);
}

// Logic and software drawing of a whole frame into 720 x 1280 offscreen: a
// background, 49 tinted discs and 10 labels. The discs step a pixel to and fro,
// so every frame is drawn in full.
void BM_FullFrameFiftyImagesTenLabels(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  testsupport::StartFiftyImages(*engine);
  int frame = 0;
  testsupport::AllocationCounter counter;
  for (auto _ : state) testsupport::StepFiftyImages(*engine, frame++);
  CountAllocations(state, counter);
  CountRedrawn(state, *backend);
}
BENCHMARK(BM_FullFrameFiftyImagesTenLabels)->Unit(benchmark::kMillisecond);

// The real "Main" scene mid-game: a chain being drawn and every dot gliding.
void BM_GameplayFrame(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  testsupport::StartGameplay(*engine);
  int frame = 0;
  testsupport::AllocationCounter counter;
  for (auto _ : state) testsupport::StepGameplay(*engine, frame++);
  CountAllocations(state, counter);
  state.counters["static_ops"] = static_cast<double>(backend->composer().staticOps());
  state.counters["flat_pictures"] = static_cast<double>(backend->pictures().flatCount());
  CountRedrawn(state, *backend);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);

// The floor: clearing and presenting the same offscreen screen, nothing drawn.
void BM_BareClearAndPresent(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  for (auto _ : state) backend->ClearAndPresent();
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

// The real game screen on a settled board: background, board, top bar, helps dock. Every
// panel steps a pixel to and fro, so each frame is drawn in full.
void BM_FullFrameGameScreen(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  engine->setPrefs(std::make_shared<engine::Prefs>());
  engine::AdNetwork::Configure({.fill = false});  // no advert over the board
  GameUser::ResetInstance();
  RegisterGameScenes(*engine);
  engine->scenes().LoadSceneNow("Main");
  engine->Step(1.f / 60);
  GameUser::Instance().guideStep = 4;  // a random board, no tutorial
  UIManager::selfInstance->menuPanel->OnStart();
  for (int i = 0; i < 180; ++i) engine->Step(1.f / 60);  // the fill lands
  engine::SceneObject& canvas = *engine->scenes().active()->root().child(0);
  auto step = [&](int frame) {
    for (int i = 0; i < canvas.childCount(); ++i)
      canvas.child(i)->rect().anchoredPosition.x += frame % 2 ? 1.f : -1.f;
    engine->Step(1.f / 60);
  };
  int frame = 0;
  for (auto _ : state) step(frame++);
}
BENCHMARK(BM_FullFrameGameScreen)->Unit(benchmark::kMillisecond);

}  // namespace
