// One engine frame of a busy board: 100 objects with a little per-frame work,
// 100 running tweens and 50 waiting routines. Reports the time per frame and
// the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

class Worker : public Component {
 public:
  int frames = 0;
  void FrameUpdate() override {
    ++frames;
    rect().anchoredPosition.x = static_cast<float>(frames % 50);
  }
  Routine Sleep(float seconds) {
    for (;;) co_await WaitSeconds{seconds};
  }
  Routine EveryFrame() {
    for (;;) co_await NextFrame();
  }
  Routine UntilEven() {
    for (;;) co_await WaitUntil{[this] { return frames % 2 == 0; }};
  }
};

// Needs an active scene. The 100 objects split into 34 scaling, 33 rotating and 33 fading; the
// first 50 workers also run one routine each: 17 sleeping, 17 resuming every frame and 16 waiting
// for an even count.
void BuildBusyScene(Engine& engine) {
  SceneObject& canvas = engine.scenes().active()->root().CreateChild("Canvas");
  canvas.AddComponent<Canvas>();
  std::vector<Worker*> workers;
  for (int i = 0; i < 100; ++i) {
    SceneObject& o = canvas.CreateChild("dot" + std::to_string(i));
    o.AddComponent<Image>().sprite = "disc";
    workers.push_back(&o.AddComponent<Worker>());
    // Lengths run from 0.2 s to 1.19 s, so the tweens do not all turn round in the same frame.
    float length = 0.2f + 0.01f * i;
    if (i % 3 == 0) engine.tweens().Scale(o, 1.2f, length).loop(LoopMode::PingPong);
    if (i % 3 == 1)
      engine.tweens().Rotate(o, 6, length).ease(Ease::Linear).loop(LoopMode::PingPong);
    // The callback keeps a reference to the object, which must live as long as the tween. Its
    // component lookup on every update is part of the measured cost.
    if (i % 3 == 2)
      engine.tweens().Value(o, 0, 1, length).loop(LoopMode::PingPong).onUpdate([&o](float v) {
        o.GetComponent<Image>()->color.a = v;
      });
  }
  for (int i = 0; i < 50; ++i) {
    Worker& w = *workers[i];
    // Sleeps last 0.05 s to 0.35 s; worker 9, for example, gets 9 % 7 + 1 = 3, so 0.15 s.
    if (i % 3 == 0) w.StartRoutine(w.Sleep(0.05f * (i % 7 + 1)));
    if (i % 3 == 1) w.StartRoutine(w.EveryFrame());
    if (i % 3 == 2) w.StartRoutine(w.UntilEven());
  }
}

void BM_EngineFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  engine.scenes().Register("Bench", [](Scene&) {});
  engine.scenes().LoadSceneNow("Bench");
  BuildBusyScene(engine);
  for (int i = 0; i < 240; ++i) engine.Step(1.f / 60.f);  // warm: pools and lists in use
  // Created after the warm-up, so building the scene and first growth of the lists are not
  // counted.
  testsupport::AllocationCounter counter;
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(counter.count()), benchmark::Counter::kAvgIterations);
  // Read after the loop to show that the load was still running; it was built with 100 tweens and
  // 50 routines.
  state.counters["tweens"] = engine.tweens().activeCount();
  state.counters["routines"] = engine.scheduler().RunningCount();
}
BENCHMARK(BM_EngineFrame);

// Only waiting routines, a third of them resumed every frame: the cost per routine
// must not grow with their number.
void BM_EngineFrameRoutines(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  engine.scenes().Register("Bench", [](Scene&) {});
  engine.scenes().LoadSceneNow("Bench");
  SceneObject& holder = engine.scenes().active()->root().CreateChild("Holder");
  Worker& w = holder.AddComponent<Worker>();
  const int64_t routines = state.range(0);
  for (int64_t i = 0; i < routines; ++i) {
    if (i % 3 == 0) w.StartRoutine(w.EveryFrame());
    else w.StartRoutine(w.Sleep(0.05f * static_cast<float>(i % 7 + 1)));
  }
  // One second of game time, longer than the longest sleep of 0.35 s, so every sleeper has woken
  // at least once.
  for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.counters["routines"] = engine.scheduler().RunningCount();
  // The rate is routines times iterations over the time, and inverting it gives time per routine
  // per frame: 500 routines in a 50 µs frame show as 100 ns.
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(routines), benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameRoutines)->Arg(50)->Arg(500)->Arg(5000);

// Frames of 50 leaves under a chain of 8 parents, read as hit-testing (plain reads)
// and drawing (in a read pass) do. Arg 0: nothing moves; 1: the top of the chain
// moves before each sweep, so every cached frame below it is made again.
void BM_RectReads(benchmark::State& state, bool inReadPass) {
  auto top = SceneObject::Create("top");
  SceneObject* at = top.get();
  for (int depth = 0; depth < 8; ++depth) {
    at = &at->CreateChild("level" + std::to_string(depth));
    at->rect().Place({0.5f, 0.5f}, {3, 4}, {500, 500});
    at->rect().rotation = 2;
  }
  std::vector<SceneObject*> leaves;
  for (int i = 0; i < 50; ++i) leaves.push_back(&at->CreateChild("leaf" + std::to_string(i)));
  const bool moving = state.range(0) != 0;
  float x = 0;
  for (auto _ : state) {
    if (moving) top->rect().anchoredPosition.x = x += 1;
    std::optional<RectTransform::ReadPass> pass;
    if (inReadPass) pass.emplace();
    for (SceneObject* leaf : leaves) benchmark::DoNotOptimize(leaf->rect().LocalToWorld());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(leaves.size()));
}
BENCHMARK_CAPTURE(BM_RectReads, plain, false)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_RectReads, in_read_pass, true)->Arg(0)->Arg(1);

}  // namespace
