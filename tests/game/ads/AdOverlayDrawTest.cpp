/*
 * Renders the test advert with a headless SDL backend and reads pixels back, first with the advert
 * up and then after the Back key has closed it. A plain bright scene makes the difference between
 * advert and game easy to measure.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/InterstitialAd.h"
#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The advert is drawn by the real renderer over a bright game screen.
TEST(AdOverlayDraw, TestAdvertIsDrawnAboveTheGameUntilItCloses) {
  Log::SetEcho(false);
  Platform::OverrideNetworkReachable(true);
  AdNetwork::Configure({.loadDelay = 0, .closeDelay = 0});  // few frames to draw
  SdlBackend::Settings settings;
  settings.headless = true;
  auto owned = SdlBackend::Create(settings);
  ASSERT_NE(owned, nullptr);
  // Ownership moves into the engine on the next line, so the backend is reached through this
  // reference while the engine lives.
  SdlBackend& screen = *owned;
  Engine engine(std::move(owned));
  engine.scenes().Register("Game", [](Scene& scene) {
    auto& canvas = scene.root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    auto& game = canvas.CreateChild("game");
    game.rect().Stretch();
    game.AddComponent<Image>().color = Color::Rgb255(250, 200, 0);
  });
  engine.scenes().LoadSceneNow("Game");
  auto pixelAt = [&](int x, int y) {
    // The capture is requested first because the following step draws the frame it takes.
    screen.RequestCapture();
    engine.Step(1.f / 60);
    return screen.CapturedPixel(x, y);
  };
  auto ad = InterstitialAd::Create("unit");
  ad->LoadAd({});
  engine.Step(1.f / 60);
  ad->Show();
  SDL_Color covered = pixelAt(360, 300);
  // The game's red is 250 and its green 200, so values under 40 show the advert hides it.
  EXPECT_LT(covered.r, 40);
  EXPECT_LT(covered.g, 40);
  engine.input().PressBack();
  engine.Step(1.f / 60);
  SDL_Color game = pixelAt(360, 300);
  EXPECT_EQ(game.r, 250);
  EXPECT_EQ(game.g, 200);
  // These settings are global, and no fixture resets them here.
  Platform::OverrideNetworkReachable(std::nullopt);
  AdNetwork::Configure({});
}

}  // namespace
