/*
 * Compares the cost of single engine steps in two phases per iteration: 60 steps before any
 * download starts, then as many as 60 picture requests need to end. Each request is awaited by its
 * own coroutine, which raises a shared count that the stepping loop watches. A steady clock around
 * each step feeds the reported counters, because the benchmark's own time covers both phases
 * together. The web settings are global, so they are pointed at the local service before the
 * engine exists and put back once it is gone.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "engine/prefs/Prefs.h"
#include "scenes/Scenes.h"
#include "service/LocalService.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds nothing of its own; it gives the download coroutines a component to be started on.
class Host : public engine::Component {};

// The result is not looked at, so a request that ends in failure counts as done too.
engine::Routine AwaitPicture(engine::WebRequest request, int* done) {
  co_await request;
  ++*done;
}

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The "Main" scene's frame (logic and web polling, no drawing) while 60 icons
// download at once from the local service, against its idle frame in the same run.
void BM_MainFrameWithSixtyIconDownloads(benchmark::State& state) {
  engine::Log::SetEcho(false);
  service::LocalService::Options options;
  options.pictureDir = std::string(HEXDOTS_SAMPLE_FEED_DIR) + "/icons";
  service::LocalService svc(options);
  std::string error;
  if (!svc.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const engine::Web::Settings saved = engine::Web::settings();
  engine::Web::Settings settings = saved;
  settings.serviceBase = svc.base();
  settings.limits.caFile = svc.caFile().string();
  engine::Web::Configure(settings);
  {
    // Lives in an inner block so that the engine is destroyed before the saved settings return.
    auto engine = std::make_unique<engine::Engine>();
    engine->setPrefs(std::make_shared<engine::Prefs>());
    RegisterGameScenes(*engine);
    engine->scenes().LoadSceneNow("Main");
    auto& host = engine->scenes().active()->root().CreateChild("host").AddComponent<Host>();
    for (int i = 0; i < 120; ++i) engine->Step(1.f / 60);  // the scene's own requests end

    double idle = 0, busy = 0, busyMax = 0;
    int64_t idleFrames = 0, busyFrames = 0, longFrames = 0;
    for (auto _ : state) {
      for (int i = 0; i < 60; ++i) {
        const auto start = Clock::now();
        engine->Step(1.f / 60);
        idle += Micros(Clock::now() - start);
        ++idleFrames;
      }
      int done = 0;
      for (int i = 0; i < 60; ++i) {
        char name[32];
        // Two digits with a leading zero: 7 becomes /pictures/07.png.
        std::snprintf(name, sizeof name, "/pictures/%02d.png", i);
        host.StartRoutine(AwaitPicture(engine->web().GetPicture(svc.base() + name), &done));
      }
      // Bounds the wait, so a download that never ends cannot hang the run.
      const auto deadline = Clock::now() + std::chrono::seconds(20);
      while (done < 60 && Clock::now() < deadline) {
        const auto start = Clock::now();
        engine->Step(1.f / 60);
        const double took = Micros(Clock::now() - start);
        busy += took;
        busyMax = std::max(busyMax, took);
        // The limit is 16,666.7 microseconds; a step of 17,000 adds 1, one of 16,000 adds 0.
        longFrames += took > 1e6 / 60;
        ++busyFrames;
      }
      if (done < 60) state.SkipWithError("the downloads did not end");
    }
    // The lower bound of 1 avoids dividing by zero when no frame ran.
    state.counters["idle_frame_us"] = idle / std::max<int64_t>(idleFrames, 1);
    state.counters["busy_frame_us"] = busy / std::max<int64_t>(busyFrames, 1);
    state.counters["busy_max_us"] = busyMax;
    state.counters["busy_frames"] = static_cast<double>(busyFrames) / state.iterations();
    state.counters["frames_over_16ms"] = static_cast<double>(longFrames);
  }
  engine::Web::Configure(saved);
}
BENCHMARK(BM_MainFrameWithSixtyIconDownloads)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
