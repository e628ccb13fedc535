/*
 * Animates scene objects over time from a pool of reusable slots. Scale, Rotate and Value all go
 * through Add, which fills a slot and returns a builder that sets the delay, easing, loop and
 * callbacks in it. Update then advances the tweens, and Step computes the value, applies it and
 * runs the callbacks. Callbacks may add or cancel tweens, which can move pool_, so Step looks its
 * slot up again by index afterwards, and that slot goes back to free_ only after Step has
 * returned.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

// OutSine starts fast and slows towards the end: 0.5 gives sin(pi/4), about 0.71. Fractions
// outside 0 to 1 give exactly 0 or 1.
float ApplyEase(Ease ease, float f) {
  if (f <= 0) return 0;
  if (f >= 1) return 1;
  return ease == Ease::Linear ? f : std::sin(f * 3.14159265358979f / 2.f);
}

Tweens::Tweens() {
  pool_.reserve(512);
  free_.reserve(512);
}

Tweens::Builder& Tweens::Builder::delay(float s) {
  tweens_->at(slot_).delay = s;
  return *this;
}
Tweens::Builder& Tweens::Builder::ease(Ease e) {
  tweens_->at(slot_).ease = e;
  return *this;
}
Tweens::Builder& Tweens::Builder::loop(LoopMode m) {
  tweens_->at(slot_).loop = m;
  return *this;
}
Tweens::Builder& Tweens::Builder::onUpdate(std::function<void(float)> fn) {
  tweens_->at(slot_).update = std::move(fn);
  return *this;
}
Tweens::Builder& Tweens::Builder::onComplete(std::function<void()> fn) {
  tweens_->at(slot_).complete = std::move(fn);
  return *this;
}

Tweens::Builder Tweens::Add(Kind kind, SceneObject& target, float from, float to, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(pool_.size());
    pool_.emplace_back();
  }
  Tween& t = pool_[slot];
  // A reused slot still holds the last tween's elapsed time, direction and flags, so everything is
  // reset first.
  t = Tween{};
  t.id = nextId_++;
  t.alive = true;
  t.kind = kind;
  t.target = &target;
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.pass = pass_;
  ++active_;
  return Builder(*this, slot, t.id);
}

// The start of 0 is a placeholder that Step overwrites once the delay is over.
Tweens::Builder Tweens::Scale(SceneObject& target, float to, float duration) {
  return Add(Kind::Scale, target, 0, to, duration);
}
Tweens::Builder Tweens::Rotate(SceneObject& target, float toDegrees, float duration) {
  return Add(Kind::Rotate, target, 0, toDegrees, duration);
}
Tweens::Builder Tweens::Value(SceneObject& target, float from, float to, float duration) {
  return Add(Kind::Value, target, from, to, duration);
}

void Tweens::Free(uint32_t slot) {
  Tween& t = pool_[slot];
  // A second Free would put the slot in free_ twice and hand it to two tweens.
  if (!t.alive) return;
  t.alive = false;
  t.target = nullptr;
  --active_;
  // A tween cancelled from its own callback keeps its slot until the callback returns.
  if (slot == stepping_) {
    steppingFreed_ = true;
    return;
  }
  t.update = nullptr;
  t.complete = nullptr;
  free_.push_back(slot);
}

void Tweens::Cancel(const SceneObject& target) {
  for (uint32_t i = 0; i < pool_.size(); ++i)
    if (pool_[i].alive && pool_[i].target == &target) Free(i);
}

void Tweens::Cancel(Id id) {
  for (uint32_t i = 0; i < pool_.size(); ++i)
    if (pool_[i].alive && pool_[i].id == id) Free(i);
}

bool Tweens::IsTweening(const SceneObject& target) const {
  for (const auto& t : pool_)
    if (t.alive && t.target == &target) return true;
  return false;
}

void Tweens::Apply(Tween& t, float value) {
  switch (t.kind) {
    case Kind::Scale:
      t.target->rect().SetUniformScale(value);
      break;
    case Kind::Rotate:
      t.target->rect().rotation = value;
      break;
    case Kind::Value:
      break;
  }
}

void Tweens::Update(float dt) {
  // Tweens added during this pass start counting next frame, in a new slot or a reused one.
  ++pass_;
  size_t count = pool_.size();
  for (uint32_t i = 0; i < count; ++i) {
    if (!pool_[i].alive || pool_[i].pass == pass_) continue;
    if (pool_[i].target->destroyed()) continue;  // cancelled when the frame's destroys run
    stepping_ = i;
    steppingFreed_ = false;
    Step(i, dt);
    stepping_ = kNone;
    if (steppingFreed_) {
      pool_[i].update = nullptr;
      pool_[i].complete = nullptr;
      free_.push_back(i);
    }
  }
}

void Tweens::Step(uint32_t slot, float dt) {
  Tween& t = pool_[slot];
  t.elapsed += dt;
  if (t.elapsed < t.delay) return;
  if (!t.started) {
    t.started = true;
    if (t.kind == Kind::Scale) t.from = t.target->rect().localScale.x;
    if (t.kind == Kind::Rotate) t.from = t.target->rect().rotation;
  }
  float run = t.elapsed - t.delay;
  bool finished = false;
  // With a duration of 2, a run of 5 turns around twice and leaves 1 on a forward leg. Such a
  // tween never finishes by itself; the duration check keeps a zero length from looping here
  // forever.
  if (t.loop == LoopMode::PingPong && t.duration > 0) {
    while (run >= t.duration) {  // each leg turns around at its end
      run -= t.duration;
      t.elapsed -= t.duration;
      t.forward = !t.forward;
    }
  } else {
    finished = run >= t.duration;
  }
  float f = t.duration > 0 ? ApplyEase(t.ease, run / t.duration) : 1.f;
  if (finished) f = 1;
  float eased = t.forward ? f : 1 - f;
  float value = t.from + (t.to - t.from) * eased;
  Apply(t, value);
  Id id = t.id;
  if (t.update) {
    // The callback may add tweens and so move the pool: run it from outside the pool.
    std::function<void(float)> fn;
    fn.swap(t.update);
    fn(value);  // may cancel this tween or add others
    Tween& back = pool_[slot];
    // Puts the callback back unless it set a new one for this tween.
    if (back.id == id && !back.update) back.update.swap(fn);
  }
  Tween& after = pool_[slot];
  if (!finished || !after.alive || after.id != id) return;
  std::function<void()> complete;
  std::swap(complete, after.complete);
  // Freed before the call, so the completion already sees this tween as gone, while Update holds
  // the slot back until it returns.
  Free(slot);
  if (complete) complete();
}

}  // namespace engine
