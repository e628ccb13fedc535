#include "scenes/LevelUpBanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePanel.h"

void LevelUpBanner::Wake() {
  for (engine::Graphic* g : faded) opacity_.push_back(g->color.a);
}

void LevelUpBanner::Shown() {
  elapsed_ = 0;
  // The screen counts the level up before it shows the banner.
  if (label) label->text = "LEVEL " + std::to_string(GamePanel::ReadLevel());
  Apply();
}

void LevelUpBanner::FrameUpdate() {
  elapsed_ += engine::Engine::Get().time().deltaTime();
  Apply();
}

void LevelUpBanner::Apply() {
  rect().SetUniformScale(ScaleAt(elapsed_));
  const float opacity = OpacityAt(elapsed_);
  for (size_t i = 0; i < faded.size(); ++i) faded[i]->color.a = opacity_[i] * opacity;
}

// Out of nothing past full size and back: an ease-out with a little overshoot.
float LevelUpBanner::ScaleAt(float seconds) {
  const float t = std::clamp(seconds / kPopSeconds, 0.f, 1.f) - 1.f;
  constexpr float kOvershoot = 2.2f;
  return 1.f + t * t * ((kOvershoot + 1.f) * t + kOvershoot);
}

float LevelUpBanner::OpacityAt(float seconds) {
  return 1.f - std::clamp((seconds - kFadeFrom) / (kFadeTo - kFadeFrom), 0.f, 1.f);
}
