#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// The level-up banner's look while the game screen shows it: "LEVEL N" pops in, holds,
// and fades out before the screen takes it away.
class LevelUpBanner : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.32f;
  static constexpr float kFadeFrom = 1.35f;
  static constexpr float kFadeTo = 1.9f;  // within the screen's two seconds

  engine::Text* label = nullptr;
  std::vector<engine::Graphic*> faded;  // everything whose opacity follows the banner's

  void Wake() override;
  void Shown() override;
  void FrameUpdate() override;

  // Scale and opacity this long after the banner showed.
  static float ScaleAt(float seconds);
  static float OpacityAt(float seconds);

 private:
  void Apply();

  float elapsed_ = 0;
  std::vector<float> opacity_;  // each graphic's own, restored as the banner shows
};
