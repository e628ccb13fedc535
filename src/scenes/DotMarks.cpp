/*
 * Sets the images laid over a dot from the state of the dot and the board. Waking finds the Dot
 * and saves the label's anchors, each showing reads the marks setting and places the label, and
 * each frame refreshes the mark and the alpha of ring, glow and veil. The state is polled, so
 * nothing has to tell a dot that the chain or the help has changed.
 */
#include "scenes/DotMarks.h"

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "game/data/PlayerSettings.h"
#include "game/board/Game.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"

namespace {
constexpr float kRingAlpha = 0.95f;
constexpr float kGlowAlpha = 0.9f;
constexpr float kDimAlpha = 0.5f;
// How far the number's box moves up on the disc to leave the mark room under it.
constexpr engine::Vec2 kRaiseBottom{0, 0.13f};
constexpr engine::Vec2 kRaiseTop{0, 0.04f};

void Show(engine::Image* image, bool on, float alpha) {
  if (image) image->color.a = on ? alpha : 0;
}
}  // namespace

const char* DotMarks::MarkOf(int level) {
  static constexpr const char* kMarks[kMarkCount] = {"mark0", "mark1", "mark2", "mark3", "mark4"};
  // In C++ -1 % 5 is -1, which the next line turns into 4, so a negative level still lands inside
  // the table. Level 7 gives "mark2".
  const int i = level % kMarkCount;
  return kMarks[i < 0 ? i + kMarkCount : i];
}

void DotMarks::Wake() {
  dot_ = object().GetComponent<Dot>();
  if (label) {
    labelMin_ = label->anchorMin;
    labelMax_ = label->anchorMax;
  }
}

void DotMarks::Shown() {
  marksOn_ = PlayerSettings::ColourMarks();
  // Forgets the last level, so ShowMark sets the picture afresh for a dot that is shown again.
  markedLevel_ = -1;
  if (mark) mark->object().SetActive(marksOn_);
  if (label) {
    // Worked out from the anchors saved in Wake, so repeated showings do not raise the label
    // further each time.
    label->anchorMin = marksOn_ ? labelMin_ + kRaiseBottom : labelMin_;
    label->anchorMax = marksOn_ ? labelMax_ + kRaiseTop : labelMax_;
  }
  ShowMark();
}

void DotMarks::ShowMark() {
  if (!marksOn_ || !mark || !dot_ || dot_->numberLevel == markedLevel_) return;
  markedLevel_ = dot_->numberLevel;
  mark->sprite = MarkOf(markedLevel_);
}

void DotMarks::FrameUpdate() {
  ShowMark();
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
