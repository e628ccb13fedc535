/*
 * Shrinks an object from 1.5 times its size to full size with a cubic ease-out, while its graphics
 * fade in linearly to the alphas recorded once at wake.
 */
#include "scenes/PopIn.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

void PopIn::Wake() {
  for (engine::Graphic* g : graphics) opacity_.push_back(g->color.a);
}

void PopIn::Shown() {
  elapsed_ = 0;
  Apply();
}

void PopIn::FrameUpdate() {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += engine::Engine::Get().time().deltaTime();
  Apply();
}

void PopIn::Apply() {
  const float t = std::clamp(elapsed_ / kSeconds, 0.f, 1.f);
  // Halfway through, t is 0.5 and eased is 0.875, so the scale is already 1.0625 while the alphas
  // are at half.
  const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
  rect().SetUniformScale(kStartScale + (1.f - kStartScale) * eased);
  for (size_t i = 0; i < graphics.size() && i < opacity_.size(); ++i)
    graphics[i]->color.a = opacity_[i] * t;
}
