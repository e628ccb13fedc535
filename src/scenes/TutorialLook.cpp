/*
 * Polls the board's Game each frame and brings the screen into line with it, so no other code has
 * to announce that the tutorial starts, advances or ends. One flag, worked out first, drives all
 * three steps: hiding what is not needed, choosing the caption and drawing the trace.
 */
#include "scenes/TutorialLook.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/pieces/Dot.h"

const char* const TutorialLook::kCaptions[kBoards] = {
    "Drag from one 2 to the other",
    "Then the same or one higher",
    "Same again: link all four",
    "Link 2, 2, 2, then 4, then 8",
};

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void TutorialLook::FrameUpdate() {
  const Game* game = Game::main;
  const bool guide = game && game->status != PLAYSTATUS::NONE && game->isGuide;
  HideUnused(guide);
  if (guide) ShowCaption(GameUser::Instance().guideStep);
  // The flag is true only when the game pointer is set, so testing it first also guards the read
  // of needGuideHand.
  DrawTrace(guide && game->needGuideHand);
}

void TutorialLook::ShowCaption(int step) {
  // The text is written only when the step changes; a step outside 0 to 3 leaves the last caption
  // standing.
  if (step == captionStep_ || step < 0 || step >= kBoards || !caption) return;
  captionStep_ = step;
  caption->text = kCaptions[step];
}

// Bars from each dot of the chain to the next, like the chain's own lines but faint.
void TutorialLook::DrawTrace(bool show) {
  static const std::vector<Dot*> kNone;
  const std::vector<Dot*>& dots = Game::main ? Game::main->guideDot : kNone;
  for (size_t i = 0; i < trace.size(); ++i) {
    engine::Image* bar = trace[i];
    // A bar needs a dot at both ends: a chain of 4 dots uses bars 0, 1 and 2, and the rest are
    // hidden.
    const bool drawn = show && i + 1 < dots.size();
    if (bar->object().activeSelf() != drawn) bar->object().SetActive(drawn);
    if (!drawn) continue;
    const engine::Vec2 from = dots[i]->rect().anchoredPosition;
    const engine::Vec2 to = dots[i + 1]->rect().anchoredPosition;
    const engine::Vec2 v = to - from;
    engine::RectTransform& r = bar->rect();
    r.anchoredPosition = from;
    r.sizeDelta.x = std::sqrt(v.x * v.x + v.y * v.y);
    // For a step of (30, 40) the bar gets length 50 and a rotation of about 53 degrees.
    r.rotation = std::atan2(v.y, v.x) * kDegreesPerRadian;
  }
}

void TutorialLook::HideUnused(bool guide) {
  // An object whose active flag equals the tutorial flag is in the wrong state; the others are
  // left untouched.
  for (engine::SceneObject* o : unused)
    if (o->activeSelf() == guide) o->SetActive(!guide);
  if (helpButton) helpButton->SetUniformScale(guide ? 0.f : 1.f);
}
