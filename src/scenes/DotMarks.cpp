#include "scenes/DotMarks.h"

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/board/Game.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"

namespace {
constexpr float kRingAlpha = 0.95f;
constexpr float kGlowAlpha = 0.9f;
constexpr float kDimAlpha = 0.5f;

void Show(engine::Image* image, bool on, float alpha) {
  if (image) image->color.a = on ? alpha : 0;
}
}  // namespace

void DotMarks::Wake() {
  dot_ = object().GetComponent<Dot>();
}

void DotMarks::FrameUpdate() {
  const bool lighting = Game::main && Game::main->tipStatus == TIPSTATUS::LIGHT;
  const bool lit = lighting && Lit();
  Show(linkRing, Linked(), kRingAlpha);
  Show(glow, lit, kGlowAlpha);
  Show(dim, lighting && !lit, kDimAlpha);
}

bool DotMarks::Linked() const {
  if (!Game::main) return false;
  for (const Line* line : Game::main->linkLines)
    if (!line->linkDots.empty() && line->linkDots.front() == &rect()) return true;
  return false;
}

// The light help pulses its dots without end; any other pulse ends the help first.
bool DotMarks::Lit() const {
  return engine::Engine::Get().tweens().IsTweening(object());
}
