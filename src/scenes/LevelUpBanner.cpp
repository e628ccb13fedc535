#include "scenes/LevelUpBanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSettings.h"
#include "game/screens/GamePanel.h"

void LevelUpBanner::Wake() {
  for (engine::Graphic* g : faded) opacity_.push_back(g->color.a);
  home_ = rect().anchoredPosition;
}

void LevelUpBanner::Shown() {
  elapsed_ = 0;
  still_ = PlayerSettings::ReduceMotion();
  // The screen counts the level up before it shows the banner.
  if (label) label->text = "LEVEL " + std::to_string(GamePanel::ReadLevel());
  Apply();
}

void LevelUpBanner::FrameUpdate() {
  elapsed_ += engine::Engine::Get().time().deltaTime();
  Apply();
}

void LevelUpBanner::Hidden() {
  if (barGlow) barGlow->color.a = 0;
}

void LevelUpBanner::Apply() {
  rect().SetUniformScale(still_ ? 1.f : ScaleAt(elapsed_));
  rect().anchoredPosition = home_ - engine::Vec2{0, still_ ? 0.f : DropAt(elapsed_)};
  const float opacity = OpacityAt(elapsed_);
  for (size_t i = 0; i < faded.size(); ++i) faded[i]->color.a = opacity_[i] * opacity;
  if (barGlow) barGlow->color.a = kGlowOpacity * GlowAt(elapsed_);
}

// From below its place up into it, easing out, over the pop.
float LevelUpBanner::DropAt(float seconds) {
  const float t = 1.f - std::clamp(seconds / (kPopSeconds * 1.4f), 0.f, 1.f);
  return kRise * t * t;
}

// Flares at once, then dies away well before the banner goes.
float LevelUpBanner::GlowAt(float seconds) {
  if (seconds < 0 || seconds >= kGlowSeconds) return 0;
  const float rise = std::clamp(seconds / 0.12f, 0.f, 1.f);
  const float fall = 1.f - (seconds - 0.12f) / (kGlowSeconds - 0.12f);
  return seconds < 0.12f ? rise : fall * fall;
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
