#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// The level-up banner's look while the game screen shows it: "LEVEL N" pops in as it rises
// into its place, settles, holds and fades out before the screen takes it away, while a glow
// flares round the level bar. With reduce motion it appears in place, at its size.
class LevelUpBanner : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.32f;
  static constexpr float kFadeFrom = 1.35f;
  static constexpr float kFadeTo = 1.9f;  // within the screen's two seconds
  static constexpr float kRise = 56;       // canvas units it rises into its place
  static constexpr float kGlowSeconds = 1.2f;
  static constexpr float kGlowOpacity = 0.85f;

  engine::Text* label = nullptr;
  std::vector<engine::Graphic*> faded;  // everything whose opacity follows the banner's
  engine::Graphic* barGlow = nullptr;    // round the level bar, clear until a level-up

  void Wake() override;
  void Shown() override;
  void FrameUpdate() override;
  void Hidden() override;

  // Scale, drop below its place, opacity and the bar's glow this long after the banner showed.
  static float ScaleAt(float seconds);
  static float DropAt(float seconds);
  static float OpacityAt(float seconds);
  static float GlowAt(float seconds);

 private:
  void Apply();

  float elapsed_ = 0;
  bool still_ = false;  // reduce motion, as it was when the banner showed
  engine::Vec2 home_{0, 0};

  std::vector<float> opacity_;  // each graphic's own, restored as the banner shows
};
