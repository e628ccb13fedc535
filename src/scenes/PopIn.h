#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
}

// Each time its object shows, it drops in from a little larger and fades up to full.
class PopIn : public engine::Component {
 public:
  static constexpr float kSeconds = 0.28f;
  static constexpr float kStartScale = 1.5f;

  std::vector<engine::Graphic*> graphics;

  void Wake() override;
  void Shown() override;
  void FrameUpdate() override;

 private:
  void Apply();

  float elapsed_ = 0;
  std::vector<float> opacity_;
};
