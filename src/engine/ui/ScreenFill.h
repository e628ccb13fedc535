#pragma once
#include "engine/core/Component.h"

namespace engine {

// Stretches its object over the whole screen, the edges the layout keeps clear included: a veil
// dims everything behind a card, a full-screen advert covers all, at a phone's notch too.
class ScreenFill : public Component {
 public:
  void Wake() override { Fit(); }
  void FrameUpdate() override { Fit(); }
  void Fit();
};

}  // namespace engine
