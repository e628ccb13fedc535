#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioSystem.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/data/InitScript.h"
#include "game/pieces/Dot.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"
#include "scenes/Scenes.h"

// The real "Main" scene drawn headless at 720 x 1280 (one canvas unit a pixel) with the
// generated pictures, so a test can read what the player would see. With HEXDOTS_SHOTS
// set, Shot() keeps each frame there as a PNG.
class LookFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::AdNetwork::Configure({.fill = false});
    InitScript::alreadyInited = false;
    GameUser::ResetInstance();
    AudioSystem::isSound = false;
    engine::SdlBackend::Settings settings;
    settings.headless = true;
    settings.drawEveryFrame = false;  // only the frames a test keeps
    auto made = engine::SdlBackend::Create(settings);
    ASSERT_NE(made, nullptr);
    backend_ = made.get();
    engine_ = std::make_unique<engine::Engine>(std::move(made));
    engine_->setPrefs(std::make_shared<engine::Prefs>());
    engine_->random().SetSeedSequence(1);  // the same boards every run: shots compare exactly
    engine_->clock().SetLocalStart(engine::DateTime::FromParts(2026, 6, 15, 12),
                                   engine_->time().unscaledTime());
  }
  void TearDown() override {
    engine_.reset();
    engine::AdNetwork::Configure({});
  }

  void Open() {
    RegisterGameScenes(*engine_);
    engine_->scenes().LoadSceneNow("Main");
    Step();
  }
  // Past the tutorial, the menu, then the start button and the first fill landed.
  void StartGame() {
    GameUser::Instance().guideStep = 4;
    Open();
    Press("MenuPanel/OnStart");
    Run(1.5f);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Draws the next frame and keeps it; saved as NAME.png when HEXDOTS_SHOTS names a folder.
  void Shot(const std::string& name = "") {
    backend_->RequestCapture();
    Step();
    const char* keep = std::getenv("HEXDOTS_SHOTS");
    if (keep && !name.empty()) {
      std::filesystem::create_directories(keep);
      backend_->SaveCapture(std::filesystem::path(keep) / (name + ".png"));
      // Saving lets the frame go; the same frame, drawn again, is kept for the test to read.
      backend_->RequestCapture();
      backend_->Draw(*engine_);
    }
  }

  engine::SceneObject* Find(const std::string& path) { return engine_->FindByPathSuffix(path); }
  void Press(const std::string& path) {
    engine::SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path << " is not on screen";
    o->GetComponent<engine::Button>()->onClick.Invoke();
  }

  // Touches in board positions, through the engine's input as a finger gives them.
  engine::Vec2 Screen(engine::Vec2 board) const {
    return Board().rect().LocalToWorld().Apply(board) *
           UIManager::selfInstance->canvas->scaleFactor();
  }
  void Down(engine::Vec2 board) {
    engine_->input().TouchDown(0, Screen(board));
    Step();
  }
  void Move(engine::Vec2 board) {
    engine_->input().TouchMove(0, Screen(board));
    Step();
  }
  void Up(engine::Vec2 board) {
    engine_->input().TouchUp(0, Screen(board));
    Step();
  }

  // Lays out the board with these levels, cell by cell (column-major, as a saved game).
  void LayOut(const std::vector<int>& levels) {
    Game& game = Board();
    game.GameClear(false);
    size_t i = 0;
    for (int x = 0; x < game.cellSizeX; ++x)
      for (int y = 0; y < game.cellSizeY; ++y, ++i) {
        const int level = i < levels.size() ? levels[i] : 0;
        game.dots[x][y] = game.NewDot(level, x, y, game.CellToPos(x, y));
      }
    game.holdTouchTim = 0;
    Step();
  }

  Game& Board() const { return *Game::main; }
  GamePanel& GameScreen() const { return *UIManager::selfInstance->gamePanel; }

  // The captured pixel under a canvas point (x right, y up from the bottom).
  SDL_Color At(engine::Vec2 canvas) const {
    const int h = static_cast<int>(backend_->screenSize().y);
    return backend_->CapturedPixel(static_cast<int>(std::floor(canvas.x)),
                                   h - 1 - static_cast<int>(std::floor(canvas.y)));
  }
  // A board position in canvas units.
  engine::Vec2 Canvas(engine::Vec2 board) const {
    return Board().rect().LocalToWorld().Apply(board);
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::SdlBackend* backend_ = nullptr;
};

// Relative luminance and contrast ratio as the web's accessibility rules define them.
inline double Luminance(SDL_Color c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
inline double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
