#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/desktop/SdlBackend.h"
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

// `settle` frames stepped first let what else glides come to rest.
void Gameplay(benchmark::State& state, void (*step)(engine::Engine&, int), int settle) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  testsupport::StartGameplay(*engine);
  int frame = 0;
  while (frame < settle) step(*engine, frame++);
  testsupport::AllocationCounter counter;
  for (auto _ : state) step(*engine, frame++);
  CountAllocations(state, counter);
  state.counters["static_ops"] = static_cast<double>(backend->composer().staticOps());
  state.counters["flat_pictures"] = static_cast<double>(backend->pictures().flatCount());
  state.counters["boxes"] = static_cast<double>(backend->composer().redrawnBoxes().size());
  CountRedrawn(state, *backend);
}

// The real "Main" scene mid-game: a chain being drawn and every dot gliding.
void BM_GameplayFrame(benchmark::State& state) {
  Gameplay(state, testsupport::StepGameplay, 0);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);

// The same with two columns of dots far apart gliding, the rest standing still.
void BM_GameplayTwoColumnsFrame(benchmark::State& state) {
  Gameplay(state, testsupport::StepGameplayTwoColumns, 120);
}
BENCHMARK(BM_GameplayTwoColumnsFrame)->Unit(benchmark::kMillisecond);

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
  testsupport::StartGameScreen(*engine);
  int frame = 0;
  testsupport::AllocationCounter counter;
  for (auto _ : state) testsupport::StepGameScreen(*engine, frame++);
  CountAllocations(state, counter);
}
BENCHMARK(BM_FullFrameGameScreen)->Unit(benchmark::kMillisecond);

// The same at a phone's screen sizes, H pixels high (9:16), its panels stepping a whole pixel
// (S = 0) or a pixel and a half (S = 1), so that they fall between pixels every other frame.
// Reported per million pixels of the screen too.
void BM_GameScreenPanels(benchmark::State& state) {
  const float height = static_cast<float>(state.range(0));
  const float step = state.range(1) ? 1.5f : 1.f;
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend, true, {height * 9 / 16, height});
  testsupport::StartGameScreen(*engine);
  int frame = 0;
  for (int i = 0; i < 4; ++i) testsupport::StepGameScreen(*engine, frame++, step);
  testsupport::AllocationCounter counter;
  for (auto _ : state) testsupport::StepGameScreen(*engine, frame++, step);
  CountAllocations(state, counter);
  state.counters["static_ops"] = static_cast<double>(backend->composer().staticOps());
  state.counters["flat_pictures"] = static_cast<double>(backend->pictures().flatCount());
  state.counters["per_megapixel"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (height * 9 / 16 * height) / 1e6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameScreenPanels)
    ->ArgsProduct({{1280, 1920, 2560}, {0, 1}})
    ->ArgNames({"H", "S"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
