#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. The engine advances it once per frame.
class Time {
 public:
  float deltaTime() const { return deltaTime_; }  // scaled, capped
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float cap) { maximumDeltaTime_ = cap; }
  int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Called by the engine at the start of a frame with the real time that passed.
  void Advance(float realSeconds) {
    float capped = realSeconds > maximumDeltaTime_ ? maximumDeltaTime_ : realSeconds;
    if (capped < 0) capped = 0;
    unscaledDeltaTime_ = capped;
    deltaTime_ = capped * timeScale_;
    unscaledTime_ += capped;
    time_ += deltaTime_;
    ++frameCount_;
  }
  // A frame in which the game stands still: real time moves on, game time does not.
  void AdvanceHeld(float realSeconds) {
    float scale = timeScale_;
    timeScale_ = 0;
    Advance(realSeconds);
    timeScale_ = scale;
  }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.f / 3.f;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace engine
