/*
 * Finds the first listed screen whose panel is active, joins its title, score and level into one
 * line, and announces the line once it has held still for 0.8 unscaled seconds.
 */
#include "scenes/ScreenNarration.h"

#include "engine/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {
// TextOf returns a reference, so the empty case needs a string that outlives the call.
const std::string kNothing;

const std::string& TextOf(const engine::Text* label) {
  return label ? label->text : kNothing;
}
}  // namespace

const ScreenNarration::Screen* ScreenNarration::OnTop() const {
  for (const Screen& screen : screens)
    if (screen.panel && screen.panel->activeInHierarchy()) return &screen;
  return nullptr;
}

std::string ScreenNarration::Line(const Screen& screen) {
  std::string line = screen.title;
  if (!TextOf(screen.score).empty()) line += ". Score " + TextOf(screen.score);
  if (!TextOf(screen.level).empty()) {
    line += ". ";
    if (*screen.levelCaption) line += std::string(screen.levelCaption) + " ";
    line += TextOf(screen.level);
  }
  return line;
}

// Compares what shows with what was seen last, so a frame where nothing changes makes nothing.
void ScreenNarration::FrameUpdate() {
  const Screen* top = OnTop();
  const std::string& score = top ? TextOf(top->score) : kNothing;
  const std::string& level = top ? TextOf(top->level) : kNothing;
  // Any change restarts the wait, so a counting score keeps settled_ at 0 until it stops.
  if (top != seen_ || score != seenScore_ || level != seenLevel_) {
    seen_ = top;
    seenScore_ = score;
    seenLevel_ = level;
    pending_ = top ? Line(*top) : std::string();
    settled_ = 0;
    return;
  }
  // With no screen on top the pending line is empty. Once that settles it replaces spoken_, so the
  // same screen is read again when it returns.
  if (pending_ == spoken_) return;
  settled_ += engine::Engine::Get().time().unscaledDeltaTime();
  if (settled_ < kSettleSeconds) return;
  spoken_ = pending_;
  if (engine::PlatformServices* platform = engine::InstalledPlatform()) platform->Announce(spoken_);
}
