#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Graphic;
}
class Game;

// "No more moves" over the board while the stuck board's pulses run, before the result.
class OutOfMovesNote : public engine::Component {
 public:
  static constexpr const char* kText = "No more moves";
  static constexpr float kFadeInSeconds = 0.15f;

  Game* game = nullptr;                   // supplied by the scene
  std::vector<engine::Graphic*> graphics;  // faded in together

  void Wake() override;
  void FrameUpdate() override;
  void Hidden() override;
  void Destroyed() override;

 private:
  void Apply();
  float age_ = 0;
  std::vector<float> opacity_;
  engine::Event<>::Handle stuckSub_ = 0;
};
