// A board controller that is not part of the scene, so each test drives the
// pieces' frame step itself, plus a scene with the board's two layers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "scenes/BoardPrefabs.h"

// Raises the board's scaled update list each frame, as the board's own step does.
class UpdateListDriver : public engine::Component {
 public:
  void FrameUpdate() override {
    if (Game::main) Game::main->onInvokeScaleUpdate.Raise(engine::Engine::Get().time().deltaTime());
  }
};

class PiecesFixture : public ::testing::Test {
 protected:
  // The 720 x 1280 board with cellHeight 100 and no margin.
  static constexpr engine::Vec2 kZeroOdd{-259.8f, -275};
  static constexpr engine::Vec2 kZeroEven{-259.8f, -225};
  static constexpr float kCellWidth = 86.6f;

  PiecesFixture() {
    Game::main = &game;
    game.cellWidth = kCellWidth;
    game.cellHeight = 100;
    game.zeroOddPos = kZeroOdd;
    game.zeroEvenPos = kZeroEven;
    game.text = &preview;
    RegisterBoardPrefabs(engine.templates());
    engine.scenes().Register("Pieces", [this](engine::Scene& scene) {
      engine::SceneObject& board = scene.root().CreateChild("board");
      board.rect().Place({0.5f, 0.5f}, {0, 0}, {606.2f, 650});
      board.AddComponent<UpdateListDriver>();
      lines = &board.CreateChild("lines");
      lines->rect().Stretch();
      dots = &board.CreateChild("dots");
      dots->rect().Stretch();
    });
    engine.scenes().LoadSceneNow("Pieces");
  }
  ~PiecesFixture() override { Game::main = nullptr; }

  // Takes a dot the way the board does: level, layer, cell, start position, glide, shown.
  Dot& NewDot(int level, engine::Vec2 cell, engine::Vec2 start) {
    Dot* dot = nullptr;
    if (!game.cacheDots.empty()) {
      dot = game.cacheDots.front();
      game.cacheDots.pop_front();
    } else {
      dot = engine.templates().Instantiate(Res::GAME_DOT, *dots)->GetComponent<Dot>();
    }
    dot->UpdateNumLevel(level);
    if (dot->object().parent() != dots) dot->object().SetParent(dots);
    dot->mPos = cell;
    dot->rect().anchoredPosition = start;
    dot->UpdatePos(0, nullptr, false);
    dot->object().SetActive(true);
    return *dot;
  }
  // Where a cell's dot rests: the column's origin plus whole cells.
  static engine::Vec2 CellPos(engine::Vec2 cell) {
    const engine::Vec2 origin = static_cast<int>(cell.x) % 2 == 0 ? kZeroOdd : kZeroEven;
    return origin + engine::Vec2{cell.x * kCellWidth, cell.y * 100};
  }
  // A dot resting on its cell.
  Dot& DotAt(int level, engine::Vec2 cell) { return NewDot(level, cell, CellPos(cell)); }

  Line& NewLine(Dot& first) {
    Line* line = engine.templates().Instantiate(Res::GAME_LINE, *lines)->GetComponent<Line>();
    line->UpdateNumLevel(first.numberLevel);
    line->linkDots.push_back(&first.rect());
    return *line;
  }

  void Frame(float seconds = 1.f / 60) { engine.Step(seconds); }
  void Run(float seconds, float step = 1.f / 60) {
    for (float t = 0; t < seconds - 1e-6f; t += step) Frame(step);
  }
  int PoolCount(const Dot& dot) const {
    return static_cast<int>(std::count(game.cacheDots.begin(), game.cacheDots.end(), &dot));
  }

  engine::Engine engine;
  Game game;  // never woken: the tests set its geometry and raise its update list
  engine::Text preview;
  engine::SceneObject* dots = nullptr;
  engine::SceneObject* lines = nullptr;
};
