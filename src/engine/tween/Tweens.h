#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class SceneObject;

enum class Ease { Linear, OutSine };
enum class LoopMode { None, PingPong };

float ApplyEase(Ease ease, float fraction);

// Scale, rotation and value tweens, keyed by the object they animate. One
// manager, pooled: running tweens allocate nothing per frame. Start values of
// scale and rotation tweens are read when the tween starts, after its delay.
class Tweens {
 public:
  using Id = uint32_t;

  class Builder {
   public:
    Builder& delay(float seconds);
    Builder& ease(Ease e);
    Builder& loop(LoopMode mode);
    Builder& onUpdate(std::function<void(float)> fn);  // value tweens get the value
    Builder& onComplete(std::function<void()> fn);     // not called when cancelled
    Id id() const { return id_; }

   private:
    friend class Tweens;
    Builder(Tweens& t, uint32_t slot, Id id) : tweens_(&t), slot_(slot), id_(id) {}
    Tweens* tweens_;
    uint32_t slot_;
    Id id_;
  };

  Tweens();
  Builder Scale(SceneObject& target, float to, float duration);
  Builder Rotate(SceneObject& target, float toDegrees, float duration);
  Builder Value(SceneObject& target, float from, float to, float duration);

  // Stops every tween of the object; no completion runs.
  void Cancel(const SceneObject& target);
  void Cancel(Id id);
  bool IsTweening(const SceneObject& target) const;
  int activeCount() const { return active_; }

  void Update(float scaledDelta);

 private:
  enum class Kind { Scale, Rotate, Value };
  struct Tween {
    Id id = 0;
    bool alive = false;
    Kind kind = Kind::Value;
    SceneObject* target = nullptr;
    float from = 0, to = 0, duration = 0, delay = 0, elapsed = 0;
    bool started = false;
    bool forward = true;
    uint32_t pass = 0;  // the update pass it was added in
    Ease ease = Ease::OutSine;
    LoopMode loop = LoopMode::None;
    std::function<void(float)> update;
    std::function<void()> complete;
  };
  Builder Add(Kind kind, SceneObject& target, float from, float to, float duration);
  void Step(uint32_t slot, float dt);
  void Apply(Tween& t, float value);
  void Free(uint32_t slot);
  Tween& at(uint32_t slot) { return pool_[slot]; }

  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  std::vector<Tween> pool_;
  uint32_t stepping_ = kNone;
  bool steppingFreed_ = false;
  std::vector<uint32_t> free_;
  Id nextId_ = 1;
  int active_ = 0;
  uint32_t pass_ = 0;  // counts update passes
};

}  // namespace engine
