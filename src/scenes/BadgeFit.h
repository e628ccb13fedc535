#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

// Widens a round badge into a pill as its number grows, so the number keeps its size.
class BadgeFit : public engine::Component {
 public:
  engine::Text* label = nullptr;
  float height = 64;
  float digitWidth = 17;  // room each character needs at the label's size
  float padding = 24;
  float maxWidth = 132;  // the room out to the screen's edge; longer numbers shrink to fit

  void FrameUpdate() override;
};
