#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
}

// Fades a control while pressing it would do nothing, so it does not look live.
class DisabledLook : public engine::Component {
 public:
  static constexpr float kDisabledOpacity = 0.38f;

  std::function<bool()> enabled;
  std::vector<engine::Graphic*> graphics;  // the control's pictures and labels

  void Wake() override;
  void Shown() override { Apply(); }
  void FrameUpdate() override { Apply(); }

 private:
  void Apply();

  std::vector<float> opacity_;  // each graphic's own when enabled
};
