#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The merge preview as a small dot just above the finger, in the colour of the level it
// shows. The board writes its text; this only places and colours it.
class ChainPreview : public engine::Component {
 public:
  static constexpr float kLift = 92;  // board units above the finger

  engine::Image* disc = nullptr;
  engine::Text* label = nullptr;

  void FrameUpdate() override;

 private:
  void Hide();
  void FollowFinger();

  size_t chainLength_ = 0;
  int level_ = 0;
};
