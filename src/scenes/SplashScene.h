#pragma once

namespace engine {
class Scene;
}

// The "Splash" scene the program opens on, laid out in code on the 720 x 1280
// reference canvas: the logo, a bar that fills while "Main" loads, a spinner
// and a rate button.
class SplashScene {
 public:
  // About two seconds in all: a short pause, the fill, a short pause.
  static constexpr float kDelayStart = 0.3f;
  static constexpr float kDuration = 1.4f;
  static constexpr float kDelay = 0.3f;
  static constexpr float kSpinnerSpeed = 300;  // degrees per second

  static void Build(engine::Scene& scene);
};
