#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"
#include "support/AllocationCounter.h"
#include "support/DrawScenes.h"

namespace {

struct Scene {
  const char* name;
  std::function<void(engine::Engine&)> start;
  std::function<void(engine::Engine&, int)> step;
};

const Scene kScenes[] = {
    {"FiftyImages", testsupport::StartFiftyImages, testsupport::StepFiftyImages},
    {"Gameplay", testsupport::StartGameplay, testsupport::StepGameplay},
};
// The whole game screen stepping a pixel, every frame drawn in full.
const Scene kGameScreen{
    "GameScreen", testsupport::StartGameScreen,
    [](engine::Engine& engine, int frame) { testsupport::StepGameScreen(engine, frame); }};

std::vector<SDL_Color> Captured(engine::SdlBackend& backend) {
  std::vector<SDL_Color> pixels;
  const engine::Vec2 size = backend.screenSize();
  for (int y = 0; y < static_cast<int>(size.y); ++y)
    for (int x = 0; x < static_cast<int>(size.x); ++x) pixels.push_back(backend.CapturedPixel(x, y));
  return pixels;
}

// The same moment drawn twice: once with every picture drawn directly, once prepared.
std::pair<std::vector<SDL_Color>, std::vector<SDL_Color>> DrawnBothWays(const Scene& scene) {
  engine::SdlBackend* backend = nullptr;
  auto engine = testsupport::DrawingEngine(backend);
  scene.start(*engine);
  for (int i = 0; i < 6; ++i) scene.step(*engine, i);  // prepared, with a static layer by now
  backend->RequestCapture();
  backend->Draw(*engine);
  std::vector<SDL_Color> prepared = Captured(*backend);
  backend->SetPreparePictures(false);
  backend->RequestCapture();
  backend->Draw(*engine);
  return {Captured(*backend), prepared};
}

int Difference(SDL_Color a, SDL_Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Prepared pictures and the static layer change how a frame is drawn, never what it shows:
// the same scenes drawn directly and prepared differ only by rounding, and by a pixel's
// shift at the edge of a picture.
TEST(PreparedDrawing, ShowsTheSamePictureAsDrawingDirectly) {
  for (const Scene& scene : kScenes) {
    const auto [direct, prepared] = DrawnBothWays(scene);
    ASSERT_EQ(direct.size(), prepared.size());
    size_t rounding = 0, edges = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
      const int d = Difference(direct[i], prepared[i]);
      if (d > 3) ++rounding;
      if (d > 48) ++edges;
    }
    // A picture's edge may land a pixel over: 3 % of the screen, a full-screen board of discs.
    EXPECT_LT(rounding, direct.size() * 3 / 100) << scene.name;
    EXPECT_LT(edges, direct.size() / 200) << scene.name;
  }
}

// Once every picture is prepared, a frame of any of these scenes allocates nothing.
TEST(PreparedDrawing, AWarmFrameAllocatesNothing) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  for (const Scene& scene : {kScenes[0], kScenes[1], kGameScreen}) {
    engine::SdlBackend* backend = nullptr;
    auto engine = testsupport::DrawingEngine(backend);
    scene.start(*engine);
    for (int i = 0; i < 120; ++i) scene.step(*engine, i);
    testsupport::AllocationCounter counter;
    for (int i = 120; i < 180; ++i) scene.step(*engine, i);
    EXPECT_EQ(counter.count(), 0) << scene.name;
  }
}

}  // namespace

namespace {

// Wherever the panels stand between pixels they are drawn from the pictures prepared for them:
// after the first frames, panels gliding by a pixel and a half make no picture, and no picture
// of theirs is scaled by SDL in a frame.
TEST(PreparedDrawing, PanelsBetweenPixelsAreCopiesOfTheirPreparedPictures) {
  for (const engine::Vec2 screen : {engine::Vec2{720, 1280}, engine::Vec2{1080, 1920}}) {
    engine::SdlBackend* backend = nullptr;
    auto engine = testsupport::DrawingEngine(backend, true, screen);
    testsupport::StartGameScreen(*engine);
    for (int i = 0; i < 8; ++i) testsupport::StepGameScreen(*engine, i, 1.5f);
    const uint64_t made = backend->pictures().changes();
    for (int i = 8; i < 20; ++i) {
      testsupport::StepGameScreen(*engine, i, 1.5f);
      const engine::DrawList& frame = backend->composer().lastFrame();
      size_t scaled = 0;
      for (size_t op = 0; op < frame.size(); ++op)
        if (frame[op].texture && !frame[op].pixels) ++scaled;
      EXPECT_EQ(scaled, 0u) << screen.y << " frame " << i;
    }
    EXPECT_EQ(backend->pictures().changes(), made) << screen.y;
  }
}

}  // namespace
