#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameUser.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/UIManager.h"
#include "scenes/Scenes.h"

namespace {

std::unique_ptr<engine::Engine> HeadlessEngine(engine::SdlBackend*& backend) {
  engine::Log::SetEcho(false);
  engine::SdlBackend::Settings settings;
  settings.headless = true;
  auto made = engine::SdlBackend::Create(settings);
  backend = made.get();
  return std::make_unique<engine::Engine>(std::move(made));
}

// A board-like screen: a full-screen background, 49 tinted discs, 10 labels.
void BuildBoard(engine::Scene& scene) {
  auto& canvas = scene.root().CreateChild("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& bg = canvas.CreateChild("bg");
  bg.rect().Stretch();
  bg.AddComponent<engine::Image>().sprite = "bg0";
  for (int i = 0; i < 49; ++i) {
    auto& dot = canvas.CreateChild("dot" + std::to_string(i));
    dot.rect().Place({0, 0}, {80.f + (i % 7) * 94.f, 300.f + (i / 7) * 94.f}, {86, 86});
    auto& image = dot.AddComponent<engine::Image>();
    image.sprite = "disc";
    image.color = engine::Color::Rgb255(40 + i * 4, 120, 220 - i * 3);
    if (i < 10) {
      auto& label = dot.CreateChild("num");
      label.rect().Stretch();
      auto& text = label.AddComponent<engine::Text>();
      text.text = std::to_string(2 << i);
      text.fontSize = 34;
      text.bold = true;
    }
  }
}

// Logic and software drawing of a whole frame into 720 x 1280 offscreen. The
// discs step a pixel to and fro, so every frame is drawn in full: none looks
// like the last one.
void BM_FullFrameFiftyImagesTenLabels(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = HeadlessEngine(backend);
  engine->scenes().Register("Board", BuildBoard);
  engine->scenes().LoadSceneNow("Board");
  engine::SceneObject& canvas = *engine->scenes().active()->root().child(0);
  auto step = [&](int frame) {
    for (int i = 1; i < canvas.childCount(); ++i)
      canvas.child(i)->rect().anchoredPosition.x += frame % 2 ? 1.f : -1.f;
    engine->Step(1.f / 60);
  };
  for (int i = 0; i < 4; ++i) step(i);  // pictures and labels load and are prepared once
  int frame = 0;
  for (auto _ : state) step(frame++);
}
BENCHMARK(BM_FullFrameFiftyImagesTenLabels)->Unit(benchmark::kMillisecond);

// The floor: clearing and presenting the same offscreen screen, nothing drawn.
void BM_BareClearAndPresent(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = HeadlessEngine(backend);
  for (auto _ : state) backend->ClearAndPresent();
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

// The real game screen on a settled board: background, board, top bar, helps dock.
void BM_FullFrameGameScreen(benchmark::State& state) {
  engine::SdlBackend* backend = nullptr;
  auto engine = HeadlessEngine(backend);
  engine->setPrefs(std::make_shared<engine::Prefs>());
  engine::AdNetwork::Configure({.fill = false});  // no advert over the board
  GameUser::ResetInstance();
  RegisterGameScenes(*engine);
  engine->scenes().LoadSceneNow("Main");
  engine->Step(1.f / 60);
  GameUser::Instance().guideStep = 4;  // a random board, no tutorial
  UIManager::selfInstance->menuPanel->OnStart();
  for (int i = 0; i < 180; ++i) engine->Step(1.f / 60);  // the fill lands
  for (auto _ : state) engine->Step(1.f / 60);
}
BENCHMARK(BM_FullFrameGameScreen)->Unit(benchmark::kMillisecond);

}  // namespace
