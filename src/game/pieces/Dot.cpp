/*
 * Sets a piece's number and look, moves it and runs its tweens. UpdatePos chooses the target, and
 * InvokeUpdate, subscribed to the board in Shown, steps towards it frame by frame. A dot that
 * merges, falls out or shrinks away ends in Clear(false), which hands it back to the board. The
 * scale and shake animations share the dot's own object, so starting one cancels the others; the
 * wave runs on the ring's object and is cancelled separately.
 */
#include "game/pieces/Dot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/Res.h"

using engine::Vec2;

int64_t Dot::ValueOfLevel(int level) {
  int64_t value = 1;
  // Doubling past level 61 would overflow 64 bits; such levels keep the top value.
  const int doublings = std::min(level, kMaxLevel) + 1;
  // Level 8 takes 9 doublings to reach 512 and level 61 takes 62, giving 2^62. A negative level
  // takes none and stays at 1.
  for (int i = 0; i < doublings; ++i) value *= 2;
  return value;
}

std::string Dot::ShortLabel(int64_t n) {
  // Units step by 1000, not 1024, so 131072 reads "131K". Nothing follows B, so 2^62 reads
  // "4611686018B".
  if (n < 1000) return std::to_string(n);
  if (n < 1000000) return std::to_string(n / 1000) + "K";
  if (n < 1000000000) return std::to_string(n / 1000000) + "M";
  return std::to_string(n / 1000000000) + "B";
}

Vec2 Dot::SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
  const float s = std::max(0.0001f, smoothTime);
  const float omega = 2.f / s;
  const float x = omega * deltaTime;
  const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  const float maxChange = maxSpeed * s;
  const float sqrLen = change.SqrMagnitude();
  // Shortening the gap limits the speed: with smoothTime 0.16 and maxSpeed 2400, a dot is pulled
  // as if its target were at most 384 units away.
  if (sqrLen > maxChange * maxChange) change = change / std::sqrt(sqrLen) * maxChange;
  const Vec2 limitedTarget = current - change;
  const Vec2 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * k;
  Vec2 output = limitedTarget + (change + temp) * k;
  const Vec2 toTarget = target - current;
  const Vec2 beyond = output - target;
  // A positive dot product means the step went past the target: going from 0 to 10 and landing on
  // 11 gives 10 * 1 > 0. Stopping there prevents swinging back.
  if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0) {
    output = target;
    currentVelocity = {0, 0};
  }
  return output;
}

void Dot::UpdateNumLevel(int newNumLevel) {
  numberLevel = newNumLevel;
  number = ValueOfLevel(newNumLevel);
  if (imgDot) imgDot->color = Res::ColorOfLevel(newNumLevel);
  if (labDot) {
    labDot->text = ShortLabel(number);
    labDot->outlineColor = Res::ShadeOfLevel(newNumLevel);
  }
}

void Dot::UpdateNumLevel1(int newNumLevel) {
  numberLevel1 = newNumLevel;
  number1 = ValueOfLevel(newNumLevel);
  // The second number is written to the board's text; the dot's own label keeps showing number.
  if (Game::main && Game::main->text) Game::main->text->text = ShortLabel(number1);
}

void Dot::UpdatePos(float newWaitTim, engine::RectTransform* newMvToTarget, bool isMvToDead) {
  waitTim = newWaitTim;
  mvToTarget = newMvToTarget;
  if (mvToTarget) LowSiblingIndex();
  if (const Game* game = Game::main) {
    const int column = static_cast<int>(mPos.x);
    // Columns count from 0, so column 0 takes zeroOddPos and column 1 takes zeroEvenPos.
    const Vec2 origin = column % 2 == 0 ? game->zeroOddPos : game->zeroEvenPos;
    targetPos = Vec2{mPos.x * game->cellWidth, mPos.y * game->cellHeight} + origin;
  }
  velocity = {0, 0};
  mvToDead = isMvToDead;
}

void Dot::InvokeUpdate(float tim) {
  // The frame that uses up the wait does not move the dot, and its leftover time is dropped: a
  // wait of 0.05 with frames of 0.03 moves on the third frame.
  if (waitTim > 0) {
    waitTim -= tim;
    return;
  }
  engine::RectTransform& own = rect();
  const Vec2 p = own.anchoredPosition;
  // Read again each frame, because the dot being merged into may itself be moving.
  if (mvToTarget) targetPos = mvToTarget->anchoredPosition;
  if (p == targetPos) {
    // The overshoot guard can land a dot exactly on its target: a merge or fall-out still ends.
    if (mvToTarget || mvToDead) Clear(false);
    return;
  }
  own.anchoredPosition = SmoothDamp(p, targetPos, velocity, smoothTime, kMaxSpeed, tim);
  // This tests p, the position before the step, so a dot snaps in the update after the one that
  // brought it within 1 unit.
  if ((p - targetPos).SqrMagnitude() <= kArriveSqrDistance) {
    own.anchoredPosition = targetPos;
    if (mvToTarget || mvToDead) Clear(false);
  }
}

void Dot::StopTweens() {
  engine::Engine::Get().tweens().Cancel(object());
}

void Dot::PlayBornScale(float delayTim) {
  StopTweens();
  // Set to zero at once, so the dot stays invisible while the delay runs.
  rect().SetUniformScale(0);
  engine::Engine::Get()
      .tweens()
      .Scale(object(), 1, kScaleSeconds)
      .delay(delayTim)
      .ease(engine::Ease::OutSine)
      .loop(engine::LoopMode::None);
}

void Dot::PlayGoneScale(float delayTim) {
  StopTweens();
  rect().SetUniformScale(1);
  engine::Engine::Get()
      .tweens()
      .Scale(object(), 0, kGoneSeconds)
      .delay(delayTim)
      .ease(engine::Ease::OutSine)
      .loop(engine::LoopMode::None)
      .onComplete([this] { GoneScaleEnd(); });
}

void Dot::PlayTipScale(float delayTim, bool needLoop, float scaleSize) {
  StopTweens();
  rect().SetUniformScale(1);
  auto& tweens = engine::Engine::Get().tweens();
  tweens.Scale(object(), scaleSize, kScaleSeconds)
      .delay(delayTim)
      .ease(engine::Ease::OutSine)
      .loop(needLoop ? engine::LoopMode::PingPong : engine::LoopMode::None);
  // A looping tip keeps swinging until its tween is cancelled. Otherwise a second tween is timed
  // for the end of the first: with a delay of 0.1 it starts at 0.34.
  if (needLoop) return;
  tweens.Scale(object(), 1, kScaleSeconds)
      .delay(delayTim + kScaleSeconds)
      .ease(engine::Ease::OutSine)
      .loop(engine::LoopMode::None);
}

void Dot::PlayWarningShake() {
  if (warnDot) warnDot->object().SetActive(true);
  StopTweens();
  auto& random = engine::Engine::Get().random();
  bool negativeSide;
  // The first swing picks a side at random and later ones alternate: after 5 degrees the next
  // target lies on the negative side, between 4 and 6 degrees from upright.
  if (shakeTargertZ == 0)
    negativeSide = random.Range(0, 2) == 0;
  else
    negativeSide = shakeTargertZ > 0;
  const float magnitude = random.Range(kShakeMinDegrees, kShakeMaxDegrees);
  shakeTargertZ = negativeSide ? -magnitude : magnitude;
  engine::Engine::Get()
      .tweens()
      .Rotate(object(), shakeTargertZ, random.Range(kShakeMinSeconds, kShakeMaxSeconds))
      .ease(engine::Ease::Linear)
      .loop(engine::LoopMode::None)
      .onComplete([this] { PlayWarningShake(); });
}

void Dot::StopTip() {
  StopTweens();
  if (warnDot) warnDot->object().SetActive(false);
  // A cancelled tween can leave the dot partly scaled or tilted, so both are put back by hand.
  rect().SetUniformScale(1);
  rect().rotation = 0;
}

void Dot::PlayWave(float delayTim) {
  if (!waveDot || !imgDot) return;
  engine::SceneObject& ring = waveDot->object();
  engine::Engine::Get().tweens().Cancel(ring);
  ring.SetActive(true);
  // Fully transparent during the delay; WaveUpdate then starts near full opacity and fades out.
  waveDot->color = imgDot->color.WithAlpha(0);
  ring.rect().SetSize(imgDot->rect().size());
  engine::Engine::Get()
      .tweens()
      .Value(ring, 0, 1, kWaveSeconds)
      .delay(delayTim)
      .ease(engine::Ease::OutSine)
      .loop(engine::LoopMode::None)
      .onUpdate([this](float v) { WaveUpdate(v); })
      .onComplete([this] { WaveEnd(); });
}

void Dot::WaveUpdate(float v) {
  if (!waveDot || !imgDot) return;
  waveDot->color.a = 1 - v;
  // Halfway, at v = 0.5, the ring has alpha 0.5 and 1.25 times the disc's size.
  waveDot->object().rect().SetSize(imgDot->rect().size() * (1 + kWaveGrowth * v));
}

void Dot::WaveEnd() {
  if (waveDot) waveDot->object().SetActive(false);
}

void Dot::GoneScaleEnd() {
  Clear(false);
}

void Dot::LowSiblingIndex() {
  object().SetSiblingIndex(0);
}

void Dot::Clear(bool isRemove) {
  mvToTarget = nullptr;
  object().SetActive(false);
  if (isRemove)
    engine::Engine::Get().Destroy(object());
  else if (Game::main)
    Game::main->RecycleDot(this);
}

void Dot::Shown() {
  // A dot from the pool still carries the state of its last use, so tweens, targets, rotation,
  // scale and markers are reset here.
  StopTweens();
  if (waveDot) engine::Engine::Get().tweens().Cancel(waveDot->object());
  mvToDead = false;
  mvToTarget = nullptr;
  rect().rotation = 0;
  if (Game::main) rect().SetSize({Game::main->cellWidth, Game::main->cellWidth});
  rect().SetUniformScale(1);
  object().SetSiblingIndex(1);
  SubscribeToBoard();
  if (waveDot) waveDot->object().SetActive(false);
  if (warnDot) warnDot->object().SetActive(false);
  shakeTargertZ = 0;
}

void Dot::Hidden() {
  UnsubscribeFromBoard();
}
