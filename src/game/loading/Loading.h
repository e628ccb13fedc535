#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneLoad;
}  // namespace engine

// The splash: loads "Main" in the background while an image fills, then lets
// it take over and asks for an interstitial.
class Loading : public engine::Component {
 public:
  static inline const char* const kMainScene = "Main";

  // Supplied by the scene.
  float delayStart = 0;
  float delay = 0;
  float duration = 0;
  engine::Image* image = nullptr;

  std::shared_ptr<engine::SceneLoad> async;

  engine::Routine StartLight();
  // The app store's product page of this application.
  void RateClick();

  void FirstFrame() override;
};
