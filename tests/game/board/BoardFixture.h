#pragma once
// A small scene around the board controller: a canvas with the screen manager,
// an inactive game screen (so only the board starts games), the board rectangle
// with its touch source, dot and line layers, the preview label and the hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/sfxCtrl.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/pieces/TouchBase.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"
#include "scenes/BoardPrefabs.h"

namespace boardtest {

constexpr float kFrame = 1.f / 60;

// Feeds touches after the engine has started the frame, as a platform would.
class ScriptedBackend : public engine::NullBackend {
 public:
  using NullBackend::NullBackend;
  std::vector<std::function<void(engine::Input&)>> pending;
  void PollEvents(engine::Engine& e) override {
    for (auto& feed : pending) feed(e.input());
    pending.clear();
  }
};

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.x << ", " << c.y << ")";
}

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override { Build({720, 1280}); }
  void TearDown() override { engine_.reset(); }

  // A fresh engine and scene; the profile starts past the tutorial unless told otherwise.
  void Build(engine::Vec2 screen, int guideStep = 4, engine::Vec2 offset = {0, 0}) {
    engine_.reset();
    engine::Log::SetEcho(false);
    GameUser::ResetInstance();
    GameUser::Instance().guideStep = guideStep;
    auto backend = std::make_unique<ScriptedBackend>(screen);
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend));
    RegisterBoardPrefabs(engine_->templates());
    engine_->scenes().Register("BoardTest",
                               [this, offset](engine::Scene& scene) { Lay(scene, offset); });
    engine_->scenes().LoadSceneNow("BoardTest");
    LoadSounds();
    engine_->Step(kFrame);
  }

  void Lay(engine::Scene& scene, engine::Vec2 offset) {
    engine::SceneObject& canvasGo = scene.root().CreateChild("Canvas");
    canvas_ = &canvasGo.AddComponent<engine::Canvas>();
    ui_ = &canvasGo.AddComponent<UIManager>();
    ui_->canvas = canvas_;

    engine::SceneObject& panelGo = canvasGo.CreateChild("GamePanel");
    panelGo.SetActive(false);
    panel_ = &panelGo.AddComponent<GamePanel>();
    ui_->gamePanel = panel_;

    game_ = &BuildBoardObjects(canvasGo);
    game_->offset = offset;
    game_->rect().anchoredPosition = {0, -20};
    touch_ = game_->object().GetComponent<TouchBase>();
    // The hand shares the board's frame.
    engine::SceneObject& hand = game_->object().CreateChild("guideHand");
    hand.rect().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    panel_->guideHand = &hand.rect();
  }

  static void LoadSounds() {
    // Clips are shared by every engine of the process: load them once.
    static bool loaded = false;
    if (!loaded) AudioSystem::Init();
    loaded = true;
    AudioSystem::isSound = true;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
  }
  // Long enough for every glide and the input lock to finish.
  void Settle() { Step(120); }

  // The engine's touch path, at a board-frame position.
  engine::Vec2 ScreenOf(engine::Vec2 boardPos) const {
    return game_->rect().LocalToWorld().Apply(boardPos) * canvas_->scaleFactor();
  }
  void Feed(std::function<void(engine::Input&)> feed) {
    backend_->pending.push_back(std::move(feed));
    Step();
  }
  void Down(engine::Vec2 p) {
    Feed([s = ScreenOf(p)](engine::Input& in) { in.TouchDown(0, s); });
  }
  void Move(engine::Vec2 p) {
    Feed([s = ScreenOf(p)](engine::Input& in) { in.TouchMove(0, s); });
  }
  void Up(engine::Vec2 p) {
    Feed([s = ScreenOf(p)](engine::Input& in) { in.TouchUp(0, s); });
  }

  engine::Vec2 At(Cell c) const { return game_->CellToPos(c.x, c.y); }

  // Draws a chain through cells by calling the board's handlers directly.
  void Draw(const std::vector<Cell>& cells, bool release = true) {
    game_->StartTouch(At(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) game_->HoldTouch(At(cells[i]));
    if (release) game_->EndTouch(At(cells.back()));
  }

  // Lays the board from a level function (below 0: empty cell); dots sit in their cells.
  void LayBoard(const std::function<int(int x, int y)>& level) {
    game_->GameClear(false);
    for (int x = 0; x < game_->cellSizeX; ++x)
      for (int y = 0; y < game_->cellSizeY; ++y) {
        const int l = level(x, y);
        if (l >= 0) game_->dots[x][y] = game_->NewDot(l, x, y, At({x, y}));
      }
    game_->holdTouchTim = 0;
  }
  // Rows given top row first, as the board is seen; '.' is an empty cell, digits are levels.
  void LayRows(const std::vector<std::string>& rowsTopDown) {
    const int h = static_cast<int>(rowsTopDown.size());
    LayBoard([&](int x, int y) {
      const std::string& row = rowsTopDown[static_cast<size_t>(h - 1 - y)];
      const char c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '.';
      return c == '.' ? -1 : c - '0';
    });
  }
  // No two neighbours share a level: (x + 2y) mod 4 differs along every edge of the grid.
  void LayStuck() {
    LayBoard([](int x, int y) { return (x + 2 * y) % 4; });
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = game_->cellSizeY - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < game_->cellSizeX; ++x) {
        const int l = game_->LevelAt(x, y);
        row += l < 0 ? '.' : static_cast<char>('0' + l);
      }
      rows.push_back(row);
    }
    return rows;
  }

  Dot* DotAt(Cell c) const { return game_->DotAt(c.x, c.y); }

  // The cells of the chain being drawn, first dot first.
  std::vector<Cell> Chain() const {
    std::vector<Cell> cells;
    for (const Line* line : game_->linkLines) {
      const Dot* d = line->linkDots.front()->object().GetComponent<Dot>();
      cells.push_back({static_cast<int>(d->mPos.x), static_cast<int>(d->mPos.y)});
    }
    return cells;
  }
  int ActiveDots() const {
    int n = 0;
    for (const auto& child : game_->dotsParent->children()) n += child->activeSelf();
    return n;
  }

  // Effects started since the last call, by name.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    const auto& list = AudioSystem::instance.sfxs;
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& go = list[i];
      if (!go || seen_.count(go.get())) continue;
      seen_.insert(go.get());
      const auto* ctrl = go->GetComponent<sfxCtrl>();
      names.push_back(ctrl && ctrl->sfx ? ctrl->sfx->name() : "?");
    }
    return names;
  }

  std::unique_ptr<engine::Engine> engine_;
  ScriptedBackend* backend_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  UIManager* ui_ = nullptr;
  GamePanel* panel_ = nullptr;
  TouchBase* touch_ = nullptr;
  Game* game_ = nullptr;
  std::set<const engine::SceneObject*> seen_;
};

}  // namespace boardtest
