#pragma once
#include <cstdint>
#include <string>

#include "game/pieces/Widget.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine
class Game;

// One numbered disc of the board: shows its value in its level colour, glides
// to its cell (or onto the dot it merges into) and plays its small animations.
class Dot : public Widget {
 public:
  static constexpr float kMaxSpeed = 2400;  // canvas units per second
  static constexpr float kArriveSqrDistance = 1;
  static constexpr float kScaleSeconds = 0.24f;
  static constexpr float kGoneSeconds = 0.18f;
  static constexpr float kWaveSeconds = 0.24f;
  static constexpr float kWaveGrowth = 0.5f;
  static constexpr float kShakeMinDegrees = 4;
  static constexpr float kShakeMaxDegrees = 6;
  static constexpr float kShakeMinSeconds = 0.08f;
  static constexpr float kShakeMaxSeconds = 0.12f;
  static constexpr int kMaxLevel = 61;  // the highest level whose value fits 64 bits

  engine::RectTransform* baseDotTran = nullptr;
  engine::Image* waveDot = nullptr;
  engine::Image* imgDot = nullptr;
  engine::Text* labDot = nullptr;
  engine::Image* warnDot = nullptr;
  int numberLevel = 0;
  int numberLevel1 = 0;
  int64_t number = 0;
  int64_t number1 = 0;
  engine::RectTransform* mvToTarget = nullptr;
  float waitTim = 0;
  engine::Vec2 targetPos{0, 0};
  float smoothTime = 0.16f;
  engine::Vec2 velocity{0, 0};
  float shakeTargertZ = 0;
  bool mvToDead = false;

  // 2^(level + 1); 1 for a negative level.
  static int64_t ValueOfLevel(int level);
  // The value as written on a dot: "512", "1K", "65K", "1M", "1099B" (truncated).
  static std::string ShortLabel(int64_t n);
  // One critically damped smoothing step from `current` towards `target`.
  static engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target,
                                 engine::Vec2& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

  void UpdateNumLevel(int newNumLevel);
  void UpdateNumLevel1(int newNumLevel);
  void UpdatePos(float waitTim, engine::RectTransform* mvToTarget, bool isMvToDead);
  void PlayBornScale(float delayTim);
  void PlayGoneScale(float delayTim);
  void PlayTipScale(float delayTim, bool needLoop, float scaleSize);
  void PlayWarningShake();
  void StopTip();
  void PlayWave(float delayTim);
  void WaveUpdate(float v);
  void WaveEnd();
  void GoneScaleEnd();
  void LowSiblingIndex();

  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;

  void Shown() override;
  void Hidden() override;

 private:
  void StopTweens();
};
