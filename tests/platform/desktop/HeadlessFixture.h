#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

// A headless engine on the offscreen software renderer, with a small asset
// folder of its own: "block" (plain white), "half" (white, half see-through)
// "split" (red left half, blue right half) and "frame" (a 30 x 30 picture,
// red 10-pixel border, white middle, sliced).
class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets_ = std::filesystem::temp_directory_path() /
              ("hexdots_desktop_" + std::to_string(getpid()) + "_" +
               std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(assets_);
    std::filesystem::create_directories(assets_ / "sprites");
    WritePicture("block", 8, 8, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
    WritePicture("half", 8, 8, [](int, int) { return SDL_Color{255, 255, 255, 128}; });
    WritePicture("frame", 30, 30, [](int x, int y) {
      bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
      return edge ? SDL_Color{255, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    });
    WritePicture("split", 8, 8, [](int x, int) {
      return x < 4 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
    });
    std::ofstream(assets_ / "sprites" / "sprites.json")
        << R"({"frame": {"border": [10, 10, 10, 10]}})";
  }

  void TearDown() override {
    scene_ = nullptr;
    engine_.reset();
    std::filesystem::remove_all(assets_);
  }

  // Starts the engine with one scene holding a canvas; returns the canvas object.
  engine::SceneObject& Start(engine::Vec2 screen = {720, 1280}) {
    engine::SdlBackend::Settings settings;
    settings.headless = true;
    settings.headlessSize = screen;
    settings.assetDir = assets_;
    settings.frames = frames_;
    auto backend = engine::SdlBackend::Create(settings);
    EXPECT_NE(backend, nullptr);
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend));
    engine_->scenes().Register("Test", [this](engine::Scene& scene) {
      scene_ = &scene.root().CreateChild("Canvas");
      scene_->AddComponent<engine::Canvas>();
    });
    engine_->scenes().LoadSceneNow("Test");
    return *scene_;
  }

  // Draws one frame and keeps it.
  void DrawFrame() {
    backend_->RequestCapture();
    engine_->Step(1.f / 60);
  }

  // The drawn pixel under a canvas point at scale 1 (x right, y up from the bottom).
  SDL_Color At(float x, float y) const {
    int height = static_cast<int>(backend_->screenSize().y);
    return backend_->CapturedPixel(static_cast<int>(x), height - 1 - static_cast<int>(y));
  }

  template <class Fn>
  void WritePicture(const std::string& name, int w, int h, Fn colorAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        SDL_Color c = colorAt(x, y);
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    IMG_SavePNG(s, (assets_ / "sprites" / (name + ".png")).c_str());
    SDL_FreeSurface(s);
  }

  std::filesystem::path assets_;
  engine::FrameComposer::Settings frames_;  // how the next Start draws its frames
  std::unique_ptr<engine::Engine> engine_;
  engine::SdlBackend* backend_ = nullptr;
  engine::SceneObject* scene_ = nullptr;
};

// Colours compare within a small tolerance: filtering and blending round.
inline ::testing::AssertionResult Near(SDL_Color got, SDL_Color want, int tolerance = 6) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
  return ::testing::AssertionSuccess();
}

inline constexpr SDL_Color kBlack{0, 0, 0, 255};
