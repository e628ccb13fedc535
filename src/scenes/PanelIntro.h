#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// A panel's cards grow into place and its veil darkens as the panel shows, all within
// the panel overlay's time, so a card never just pops in.
class PanelIntro : public engine::Component {
 public:
  static constexpr float kSeconds = 0.16f;
  static constexpr float kStartScale = 0.86f;

  std::vector<engine::SceneObject*> cards;
  engine::Image* veil = nullptr;

  void Wake() override;
  void Shown() override;
  void FrameUpdate() override;

  // Share of the way in this long after showing: 0 to 1, easing out.
  static float Progress(float seconds);

 private:
  void Apply();

  float elapsed_ = 0;
  float veilOpacity_ = 0;
};
