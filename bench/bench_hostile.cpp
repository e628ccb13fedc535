// What hostile feed records cost, side by side with harmless ones in one run: a label of a
// megabyte of combining marks against a plain 20-character name, and the promotion screens
// with a 100-record feed of 2,048 x 2,048 icons against the same feed with small icons.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Web.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/GameUser.h"
#include "game/promo/SplaceExit.h"
#include "platform/desktop/SdlBackend.h"
#include "scenes/Scenes.h"
#include "service/LocalService.h"
#include "support/DrawScenes.h"
#include "support/LabelDrawing.h"
#include "support/PictureBytes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A record's name as the card shows it: bounded, then laid out and drawn.
void BM_CardLabelLaidOut(benchmark::State& state) {
  const bool hostile = state.range(0) == 1;
  const std::string name = hostile ? "a" +
                                         [] {
                                           std::string marks;
                                           for (int i = 0; i < 500000; ++i) marks += "\u0301";
                                           return marks;
                                         }()
                                   : "Puzzle Quest Deluxe!";
  engine::Log::SetEcho(false);
  testsupport::LabelDrawing drawing;
  auto object = engine::SceneObject::Create("label");
  object->rect().SetSize({220, 44});
  engine::Text& label = object->AddComponent<engine::Text>();
  label.fontSize = 30;
  label.bold = true;
  label.bestFit = true;
  for (auto _ : state) {
    engine::OutsideText::Set(label, name, "Bench: a record's name");
    benchmark::DoNotOptimize(drawing.Drawn(label, 1));
    drawing.Forget();
    engine::Log::Clear();
  }
  state.SetLabel(hostile ? "1 MB of combining marks" : "plain 20 characters");
  state.counters["bytes_in"] = static_cast<double>(name.size());
}
BENCHMARK(BM_CardLabelLaidOut)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The heap in use, sampled every half millisecond on a thread of its own so a picture
// decoded between two frames is seen too.
class HeapPeak {
 public:
  HeapPeak() : base_(InUse()), peak_(base_) {
    sampler_ = std::thread([this] {
      while (!stop_) {
        const size_t now = InUse();
        size_t seen = peak_.load();
        while (now > seen && !peak_.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
  }
  ~HeapPeak() {
    stop_ = true;
    sampler_.join();
  }
  double AboveStartMb() const { return (peak_.load() - base_) / 1048576.0; }

 private:
  static size_t InUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  }
  size_t base_;
  std::atomic<size_t> peak_;
  std::atomic<bool> stop_{false};
  std::thread sampler_;
};

// The "Main" scene headless at 720 x 1280, drawn in full each frame, with a feed of 100
// records whose icons are all `iconSide` pixels square: until every icon has arrived, then
// the promotion screen opened and its grid scrolled from top to bottom. The longest frame
// and the heap's peak above where the run started.
void BM_HundredRecordFeed(benchmark::State& state) {
  const int iconSide = static_cast<int>(state.range(0));
  engine::Log::SetEcho(false);
  service::LocalService svc;
  std::string error;
  if (!svc.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A shaded icon, so it compresses about as a drawn one does.
  const std::string icon =
      picturebytes::Png(iconSide, iconSide, PNG_COLOR_TYPE_RGB, 8, false, [iconSide](int x, int y) {
        return picturebytes::Rgba{uint8_t(x * 255 / iconSide), uint8_t(y * 255 / iconSide), 160,
                                  255};
      });
  std::string feed = R"({"data":[)";
  for (int i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    svc.SetAnswer("/pictures/icon" + n, {200, "image/png", icon, {}});
    feed += (i ? "," : "") + std::string(R"({"application_name":"App )") + n +
            R"(","application_link":"https://apps.example/)" + n +
            R"(","icon_link":"{base}/pictures/icon)" + n + R"("})";
  }
  svc.SetFeed(feed + "]}");
  const engine::Web::Settings saved = engine::Web::settings();
  engine::Web::Settings settings = saved;
  settings.serviceBase = svc.base();
  settings.limits.caFile = svc.caFile().string();
  engine::Web::Configure(settings);
  engine::AdNetwork::Configure({.fill = false});
  double longest = 0, peak = 0;
  for (auto _ : state) {
    HeapPeak heap;
    engine::SdlBackend* backend = nullptr;
    auto engine = testsupport::DrawingEngine(backend);
    engine->setPrefs(std::make_shared<engine::Prefs>());
    GameUser::ResetInstance();
    RegisterGameScenes(*engine);
    auto frame = [&] {
      const auto start = Clock::now();
      engine->Step(1.f / 60);
      longest = std::max(longest, Ms(Clock::now() - start));
    };
    engine->scenes().LoadSceneNow("Main");
    frame();
    longest = 0;  // the scene's own first frame is the same for both feeds
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    do frame();
    while (engine->web().pending() > 0 && Clock::now() < deadline);
    if (engine->web().pending() > 0) state.SkipWithError("the icons did not all arrive");
    engine->FindByPathSuffix("MenuPanel/moreGames")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    for (int i = 0; i < 30; ++i) frame();
    // The grid's slots sit in the content of its scroll view's viewport.
    const auto* exit = engine->FindByPathSuffix("SplaceExit")->GetComponent<SplaceExit>();
    auto* grid = exit->content->object().parent()->parent()->GetComponent<engine::ScrollRect>();
    for (int i = 0; grid && i <= 120; ++i) {
      grid->setVerticalNormalizedPosition(1 - i / 120.f);
      frame();
    }
    peak = std::max(peak, heap.AboveStartMb());
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["heap_peak_mb"] = peak;
  state.SetLabel(std::to_string(iconSide) + " px icons");
  engine::AdNetwork::Configure({});
  engine::Web::Configure(saved);
}
BENCHMARK(BM_HundredRecordFeed)->Arg(64)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
