/*
 * Plays the short effects that follow a merge. The merge event starts each effect by setting its
 * age to 0; FrameUpdate then adds the frame's time to that age and works out place, scale and
 * opacity from it, until the effect's length is reached and the age returns to -1. An age below 0
 * therefore means idle to the starting, stepping and stopping code alike. Waking subscribes to the
 * event and clears all effects, hiding clears them again, and destruction unsubscribes.
 */
#include "scenes/ChainRewards.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSettings.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/screens/TextFormat.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr engine::Color kGold = engine::Color::Rgb255(255, 214, 90);

// Cubic ease-out: at t = 0.5 it has already covered 1 - 0.125 = 0.875 of the way, and past 1 it
// stays at 1.
float EaseOut(float t) {
  const float u = 1.f - std::clamp(t, 0.f, 1.f);
  return 1.f - u * u * u;
}
// Full for the first part of a life, then fading to nothing at its end.
float FadeLate(float t, float from = 0.55f) {
  // With `from` at 0.55 this gives 1 up to t = 0.55, 0.5 at 0.775 and 0 at 1. `from` must stay
  // below 1, or the division is by zero.
  return 1.f - std::clamp((t - from) / (1.f - from), 0.f, 1.f);
}
// Accepts null, so a burst without a ring needs no check at the call.
void Show(engine::Graphic* g, bool on) {
  if (g) g->object().SetActive(on);
}
}  // namespace

const char* ChainRewards::PraiseFor(int chainLength) {
  // Tested from the longest down, so the first match is the highest tier reached: 9 fails 12 and
  // 10 and earns "SUPERB!".
  if (chainLength >= 12) return "INCREDIBLE!";
  if (chainLength >= 10) return "AMAZING!";
  if (chainLength >= 8) return "SUPERB!";
  if (chainLength >= 6) return "GREAT!";
  if (chainLength >= 4) return "GOOD!";
  if (chainLength >= 2) return "NICE";
  return "";
}

float ChainRewards::PraiseScale(int chainLength) {
  // Runs from 0.85 at 2 dots to 1.35 at 12, with 7 giving 1.1; lengths outside that range take the
  // nearer end.
  return 0.75f + 0.05f * static_cast<float>(std::clamp(chainLength, 2, 12));
}

engine::Vec2 ChainRewards::ShakeAt(float seconds) {
  if (seconds < 0 || seconds >= kShakeSeconds) return {0, 0};
  // The fade is squared, so halfway through, at 0.15 s, the reach is down to 9 * 0.25 = 2.25. Both
  // sines start at 0, so the shake begins without a jump, and their different rates (22 and 17 a
  // second) keep it from swinging along one straight line.
  const float fade = 1.f - seconds / kShakeSeconds;
  const float reach = kShakeReach * fade * fade;
  return {reach * std::sin(seconds * 2 * kPi * 22), reach * 0.6f * std::sin(seconds * 2 * kPi * 17)};
}

void ChainRewards::Wake() {
  // `game` must be set before this runs, as the subscription is made nowhere else.
  if (game)
    mergedSub_ = game->onMerged.Subscribe([this](const Game::MergeReport& r) { OnMerged(r); });
  StopAll();
}

void ChainRewards::Destroyed() {
  // The callback holds `this`, so it must not outlive the component. A handle of 0 stands for no
  // subscription.
  if (game && mergedSub_) game->onMerged.Unsubscribe(mergedSub_);
  mergedSub_ = 0;
}

void ChainRewards::Hidden() {
  // Also puts the board back in its place if it is hidden in the middle of a shake.
  StopAll();
}

void ChainRewards::OnMerged(const Game::MergeReport& report) {
  if (!report.target) return;
  // The point is copied, so the effects stay where the merge happened whatever the dot does next.
  const engine::Vec2 at = report.target->rect().anchoredPosition;
  still_ = PlayerSettings::ReduceMotion();  // read once a merge, not every frame
  StartFloater(at, report.points);
  StartBurst(at, report.level, report.newHighest);
  StartPraise(at, report.chainLength, report.newHighest);
  if (report.chainLength >= kShakeChain && !still_) StartShake();
}

// Limits x only, measured from the board's centre: a board 640 wide with a margin of 100 allows
// -220 to 220. The margin must not exceed half the width, or the bounds given to clamp would
// cross.
engine::Vec2 ChainRewards::InsideBoard(engine::Vec2 at, float margin) const {
  if (!game) return at;
  const engine::Vec2 half = game->rect().size() * 0.5f;
  return {std::clamp(at.x, -half.x + margin, half.x - margin), at.y};
}

void ChainRewards::StartFloater(engine::Vec2 at, int64_t points) {
  if (floaters.empty()) return;
  // The floaters are used in turn, so when merges come faster than they finish, the one started
  // longest ago is taken over.
  Floater& f = floaters[nextFloater_];
  nextFloater_ = (nextFloater_ + 1) % floaters.size();
  f.age = 0;
  f.from = at;
  f.label->text = "+" + TextFormat::N0(points);
  Show(f.label, true);
}

void ChainRewards::StartBurst(engine::Vec2 at, int level, bool big) {
  if (bursts.empty()) return;
  Burst& b = bursts[nextBurst_];
  nextBurst_ = (nextBurst_ + 1) % bursts.size();
  b.age = 0;
  b.from = at;
  // Kept in the burst, so a later merge that finds the setting changed does not alter the length
  // of one already running.
  b.seconds = still_ ? kBurstSecondsReduced : kBurstSeconds;
  b.reach = big ? kBurstReach * 1.6f : kBurstReach;
  const engine::Color color = Res::ColorOfLevel(level);
  for (engine::Image* s : b.sparks) {
    s->color = color;
    Show(s, true);
  }
  if (b.ring) {
    b.ring->color = color;
    Show(b.ring, true);
  }
}

void ChainRewards::StartPraise(engine::Vec2 at, int chainLength, bool newHighest) {
  if (!praise) return;
  // A new highest dot takes the place of the chain's praise, however long the chain.
  praise->text = newHighest ? kNewHighest : PraiseFor(chainLength);
  praiseScale_ = newHighest ? 1.1f : PraiseScale(chainLength);
  praise->color = newHighest ? kGold : engine::Color::White();
  // praiseScale_ must already hold this merge's value: half the word's scaled width is the margin
  // that keeps it within the board near the sides.
  praiseFrom_ = InsideBoard(at + engine::Vec2{0, kPraiseLift}, praise->rect().size().x * 0.5f *
                                                                   praiseScale_);
  praiseAge_ = 0;
  Show(praise, true);
}

void ChainRewards::StartShake() {
  if (!shaken) return;
  // A shake already under way keeps its home. Reading the position then would take a shaken offset
  // for the home, and the board would end up out of place.
  if (shakeAge_ < 0) shakenHome_ = shaken->rect().anchoredPosition;
  shakeAge_ = 0;
}

void ChainRewards::FrameUpdate() {
  // Game time: an advert over the game holds the rewards where they are.
  const float dt = engine::Engine::Get().time().deltaTime();
  StepFloaters(dt);
  StepBursts(dt);
  StepPraise(dt);
  StepShake(dt);
}

void ChainRewards::StepFloaters(float dt) {
  const bool still = still_;
  for (Floater& f : floaters) {
    if (f.age < 0) continue;
    f.age += dt;
    const float t = f.age / kFloatSeconds;
    if (t >= 1) {
      f.age = -1;
      Show(f.label, false);
      continue;
    }
    // With reduce motion the points stay at the merge and only fade.
    const float rise = still ? 0 : kFloatRise * EaseOut(t);
    f.label->rect().anchoredPosition = f.from + engine::Vec2{0, rise};
    f.label->color.a = FadeLate(t);
    // The outline has its own alpha and would stay visible round a faded number if it did not
    // follow.
    f.label->outlineColor.a = f.label->color.a;
  }
}

void ChainRewards::StepBursts(float dt) {
  for (Burst& b : bursts) {
    if (b.age < 0) continue;
    b.age += dt;
    const float t = b.age / b.seconds;
    if (t >= 1) {
      b.age = -1;
      for (engine::Image* s : b.sparks) Show(s, false);
      Show(b.ring, false);
      continue;
    }
    const float out = b.reach * EaseOut(t);
    const size_t n = b.sparks.size();
    for (size_t i = 0; i < n; ++i) {
      // The half step turns the circle of sparks off the axis: eight of them sit at 22.5, 67.5,
      // 112.5 degrees and so on.
      const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      engine::Image* s = b.sparks[i];
      s->rect().anchoredPosition = b.from + engine::Vec2{std::cos(angle), std::sin(angle)} * out;
      s->rect().SetUniformScale(1.f - 0.6f * t);
      s->color.a = FadeLate(t, 0.3f);
    }
    if (b.ring) {
      b.ring->rect().anchoredPosition = b.from;
      // Grows from 0.6 to 2.0 at the normal reach, and to 0.6 + 1.4 * 1.6 = 2.84 for a new highest
      // dot.
      b.ring->rect().SetUniformScale(0.6f + 1.4f * EaseOut(t) * b.reach / kBurstReach);
      b.ring->color.a = 0.8f * FadeLate(t, 0.f);
    }
  }
}

void ChainRewards::StepPraise(float dt) {
  if (praiseAge_ < 0 || !praise) return;
  praiseAge_ += dt;
  const float t = praiseAge_ / kPraiseSeconds;
  if (t >= 1) {
    praiseAge_ = -1;
    Show(praise, false);
    return;
  }
  const bool still = still_;
  // Pops in with a little overshoot, then drifts up as it fades.
  const float pop = std::clamp(praiseAge_ / 0.18f, 0.f, 1.f);
  // Climbs from 0.4 to 1.15 in 0.18 s, then settles to 1 by 0.38 s. Both halves give 1.15 where
  // they meet, so a change to one needs a matching change to the other.
  const float scale = still ? 1.f : (pop < 1 ? 0.4f + 0.75f * pop : 1.15f - 0.15f * EaseOut((praiseAge_ - 0.18f) / 0.2f));
  praise->rect().SetUniformScale(praiseScale_ * scale);
  praise->rect().anchoredPosition = praiseFrom_ + engine::Vec2{0, still ? 0 : 24 * t};
  praise->color.a = FadeLate(t, 0.6f);
  praise->outlineColor.a = praise->color.a;
}

void ChainRewards::StepShake(float dt) {
  if (shakeAge_ < 0 || !shaken) return;
  shakeAge_ += dt;
  if (shakeAge_ >= kShakeSeconds) {
    shaken->rect().anchoredPosition = shakenHome_;
    shakeAge_ = -1;
    return;
  }
  // Added to the home, not to the current place, so the offsets never pile up.
  shaken->rect().anchoredPosition = shakenHome_ + ShakeAt(shakeAge_);
}

void ChainRewards::StopAll() {
  for (Floater& f : floaters) {
    f.age = -1;
    Show(f.label, false);
  }
  for (Burst& b : bursts) {
    b.age = -1;
    for (engine::Image* s : b.sparks) Show(s, false);
    Show(b.ring, false);
  }
  praiseAge_ = -1;
  Show(praise, false);
  // Only for a running shake: before the first one shakenHome_ has not been read from the board.
  if (shakeAge_ >= 0 && shaken) shaken->rect().anchoredPosition = shakenHome_;
  shakeAge_ = -1;
}
