#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/sfxCtrl.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/data/InitScript.h"
#include "game/data/Storage.h"
#include "game/pieces/Dot.h"
#include "game/screens/GamePanel.h"
#include "game/screens/GamePanelSnapshot.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/PassPanel.h"
#include "game/screens/RevivePanel.h"
#include "game/screens/UIManager.h"
#include "scenes/Scenes.h"

// Feeds queued touches and keys inside the frame, as a real backend does.
class FeedBackend : public engine::NullBackend {
 public:
  std::vector<std::function<void(engine::Input&)>> pending;
  // A phone's notch, rounded corners and home bar, in pixels.
  engine::ScreenInsets insets;
  engine::ScreenInsets screenInsets() const override { return insets; }
  // Runs at each drawn frame, so a test can see exactly what a frame showed.
  std::function<void()> onDraw;
  void PollEvents(engine::Engine& e) override {
    for (auto& feed : pending) feed(e.input());
    pending.clear();
  }
  void Draw(engine::Engine& e) override {
    NullBackend::Draw(e);
    if (onDraw) onDraw();
  }
};

// A fresh engine, an empty in-memory store and a fresh process state, then the
// "Main" scene as the application opens it. Tests prepare the profile and the
// date before Open(); adverts are unfilled unless a test asks for them.
class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Platform::OverrideNetworkReachable(true);
    engine::AdNetwork::Configure({.fill = false});
    engine::Platform::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine.setPrefs(prefs);
    InitScript::alreadyInited = false;
    GameUser::ResetInstance();
    AudioSystem::isSound = true;
    SetDate(2026, 6, 15);
  }
  void TearDown() override {
    engine::Platform::OverrideNetworkReachable(std::nullopt);
    engine::Platform::SetUrlOpener({});
    engine::AdNetwork::Configure({});
  }

  void SetDate(int year, int month, int day) {
    engine.clock().SetLocalStart(engine::DateTime::FromParts(year, month, day, 12),
                                 engine.time().unscaledTime());
  }
  // A player who has finished the tutorial, so boards are random and saved.
  static void PastTutorial() { GameUser::Instance().guideStep = 4; }

  void Open() {
    RegisterGameScenes(engine);
    engine.scenes().LoadSceneNow("Main");
    Step();
  }
  // A finished tutorial, the menu, then the start button.
  void StartGame() {
    PastTutorial();
    Open();
    Press("MenuPanel/OnStart");
    Step();
  }
  void Reopen() {
    engine.scenes().LoadSceneNow("Main");
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::SceneObject* Find(const std::string& path) { return engine.FindByPathSuffix(path); }
  engine::SceneObject& Get(const std::string& path) {
    engine::SceneObject* o = Find(path);
    if (!o) ADD_FAILURE() << "no visible object " << path;
    return *o;
  }
  bool Shown(const std::string& path) { return Find(path) != nullptr; }
  std::string TextOf(const std::string& path) {
    return Get(path).GetComponent<engine::Text>()->text;
  }
  // Presses a visible button the way a tap does; a hidden one cannot be pressed.
  void Press(const std::string& path) {
    engine::SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path << " is not on screen";
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path << " is not a button";
    button->onClick.Invoke();
  }
  // A real tap at the object's centre, through the engine's pointer events.
  void Tap(const std::string& path) {
    engine::SceneObject& o = Get(path);
    const engine::Vec2 at = o.rect().WorldCenter() * Canvas().scaleFactor();
    backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, at); });
    Step();
    backend->pending.push_back([=](engine::Input& in) { in.TouchUp(0, at); });
    Step();
  }
  engine::Vec2 Screen(const Dot& dot) { return dot.rect().WorldCenter() * Canvas().scaleFactor(); }
  // A finger drawn through these dots, one frame a step.
  void Drag(const std::vector<Dot*>& chain) {
    const engine::Vec2 first = Screen(*chain.front());
    backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, first); });
    Step();
    for (const Dot* dot : chain) {
      const engine::Vec2 at = Screen(*dot);
      backend->pending.push_back([=](engine::Input& in) { in.TouchMove(0, at); });
      Step();
    }
    const engine::Vec2 last = Screen(*chain.back());
    backend->pending.push_back([=](engine::Input& in) { in.TouchUp(0, last); });
    Step();
  }
  void Back() {
    backend->pending.push_back([](engine::Input& in) { in.PressBack(); });
    Step();
  }

  UIManager& Ui() { return *UIManager::selfInstance; }
  GamePanel& GameScreen() { return *Ui().gamePanel; }
  engine::Canvas& Canvas() { return *Ui().canvas; }
  Game& Board() { return *Game::main; }
  GameUser& User() { return GameUser::Instance(); }
  int Level() { return prefs->GetInt("Level", 0); }
  // The stored profile record, as the next start would read it.
  std::string StoredProfile() { return Storage::ReadConfig(Storage::TypeInfos, ""); }

  // Effects sounding now with this clip name.
  int Sounding(const std::string& name) {
    int n = 0;
    for (const auto& go : AudioSystem::instance.sfxs)
      if (go)
        if (auto* c = go->GetComponent<sfxCtrl>(); c && c->sfx && c->sfx->name() == name) ++n;
    return n;
  }

  // Levels of the board, column by column, read the way the saved game reads them.
  std::vector<int> BoardLevels() {
    GamePanelSnapshot board(GameScreen());
    std::vector<int> levels;
    for (int x = 0; x < board.Columns(); ++x)
      for (int y = 0; y < board.Rows(); ++y) levels.push_back(board.LevelAt(x, y));
    return levels;
  }
  bool BoardFull() {
    const std::vector<int> levels = BoardLevels();
    return !levels.empty() &&
           std::all_of(levels.begin(), levels.end(), [](int l) { return l >= 0; });
  }

  // Drags the first pair of neighbours of one level it finds, then lets the board settle.
  bool PlayAMove() {
    Game& board = Board();
    for (int x = 0; x < board.cellSizeX; ++x)
      for (int y = 0; y < board.cellSizeY; ++y)
        for (int dir = 0; dir < 6; ++dir) {
          int nx, ny;
          const int level = board.LevelAt(x, y);
          if (level < 0 || !board.Neighbour(x, y, dir, nx, ny) || board.LevelAt(nx, ny) != level)
            continue;
          board.StartTouch(board.CellToPos(x, y));
          board.HoldTouch(board.CellToPos(nx, ny));
          board.EndTouch(board.CellToPos(nx, ny));
          Run(3);
          return true;
        }
    return false;
  }

  engine::AdOverlay* Advert() {
    engine::AdNetwork* network = engine::AdNetwork::Get();
    return network ? network->overlay() : nullptr;
  }
  void CloseAdvert() {
    const engine::Vec2 at = Advert()->CloseScreenPosition();
    backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, at); });
    Step();
    backend->pending.push_back([=](engine::Input& in) { in.TouchUp(0, at); });
    Step(3);
  }

  FeedBackend* backend = new FeedBackend;
  engine::Engine engine{std::unique_ptr<engine::Backend>(backend)};
  std::shared_ptr<engine::Prefs> prefs = std::make_shared<engine::Prefs>();
  std::vector<std::string> opened;
};
