// Engine frames while 60 picture downloads from the local service run at once,
// against idle frames of the same engine, in one run: the mean and longest
// frame, the frames over 1/60 s and how many frames a burst of 60 takes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "service/LocalService.h"
#include "support/PngBytes.h"

namespace {

using namespace engine;

constexpr int kIconSide = 192;

// An icon-like PNG: a shaded disc with a little grain, so it compresses about
// as a drawn icon does and decoding costs what a real one does.
std::string IconPng() {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 grain(7);
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const int dx = x - kIconSide / 2, dy = y - kIconSide / 2;
      const bool inside = dx * dx + dy * dy < kIconSide * kIconSide / 4;
      p[0] = static_cast<Uint8>(x + (grain() & 7));
      p[1] = static_cast<Uint8>(y + (grain() & 7));
      p[2] = static_cast<Uint8>(inside ? 200 : 40);
      p[3] = inside ? 255 : 0;
    }
  std::string bytes = PngBytes(s);
  SDL_FreeSurface(s);
  return bytes;
}

class Downloader : public Component {
 public:
  int finished = 0, failed = 0;
  Routine Once(std::string url) {
    WebResult r = co_await Engine::Get().web().GetPicture(url);
    r.ok() ? ++finished : ++failed;
    if (r.picture) object().GetComponent<Image>()->picture = r.picture;
  }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Each iteration is one burst: `downloads` picture requests start in one frame
// (as the promotion grid's icons do) and frames run until every one has ended.
// With 0 downloads an iteration is 60 idle frames of the same engine.
void BM_FramesOfADownloadBurst(benchmark::State& state) {
  const int downloads = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  service::LocalService svc;
  std::string error;
  if (!svc.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  svc.SetAnswer("/pictures/icon.png", {200, "image/png", IconPng(), {}});
  Web::Settings saved = Web::settings(), s = saved;
  s.limits.caFile = svc.caFile().string();
  Web::Configure(s);
  {
    Engine engine;
    engine.scenes().Register("Bench", [](Scene&) {});
    engine.scenes().LoadSceneNow("Bench");
    SceneObject& holder = engine.scenes().active()->root().CreateChild("Icons");
    holder.AddComponent<Image>();
    Downloader& loader = holder.AddComponent<Downloader>();
    engine.Step(1.f / 60);
    const std::string url = svc.base() + "/pictures/icon.png";
    int64_t frames = 0, slow = 0;
    double total = 0, longest = 0;
    for (auto _ : state) {
      const int target = loader.finished + loader.failed + downloads;
      for (int i = 0; i < downloads; ++i) loader.StartRoutine(loader.Once(url));
      int burstFrames = 0;
      while (downloads ? loader.finished + loader.failed < target : burstFrames < 60) {
        const auto start = Clock::now();
        engine.Step(1.f / 60);
        const double ms = Ms(Clock::now() - start);
        total += ms, longest = std::max(longest, ms), slow += ms > 1000.0 / 60, ++burstFrames;
        // A real frame lasts 1/60 s; without the pause the loop would only measure polling.
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
      }
      frames += burstFrames;
    }
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_over_16ms"] = static_cast<double>(slow);
    state.counters["frames_per_burst"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["failed"] = loader.failed;
  }
  Web::Configure(saved);
}
BENCHMARK(BM_FramesOfADownloadBurst)
    ->Arg(0)
    ->Arg(60)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
