#pragma once
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "game/board/Game.h"

// Keeps the statistics as the board is played: each scoring merge, and each game that ends.
class StatisticsRecorder : public engine::Component {
 public:
  Game* game = nullptr;  // supplied by the scene

  void Wake() override;
  void Destroyed() override;

 private:
  engine::Event<const Game::MergeReport&>::Handle mergedSub_ = 0;
  engine::Event<>::Handle finishedSub_ = 0;
};
