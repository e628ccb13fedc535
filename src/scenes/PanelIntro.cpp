/*
 * Grows a panel's cards and darkens its veil each time the panel shows, running on unscaled time
 * until kSeconds have passed.
 */
#include "scenes/PanelIntro.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void PanelIntro::Wake() {
  if (veil) veilOpacity_ = veil->color.a;
}

void PanelIntro::Shown() {
  elapsed_ = 0;
  Apply();
}

void PanelIntro::FrameUpdate() {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += engine::Engine::Get().time().unscaledDeltaTime();
  Apply();
}

float PanelIntro::Progress(float seconds) {
  const float t = std::clamp(seconds / kSeconds, 0.f, 1.f);
  // Fast at first, slow at the end: halfway, t = 0.5 gives 1 - 0.25 = 0.75.
  return 1.f - (1.f - t) * (1.f - t);
}

void PanelIntro::Apply() {
  const float p = Progress(elapsed_);
  for (engine::SceneObject* card : cards)
    card->rect().SetUniformScale(kStartScale + (1.f - kStartScale) * p);
  if (veil) veil->color.a = veilOpacity_ * p;
}
