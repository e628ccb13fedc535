#pragma once
#include "engine/core/Component.h"

// Stretches its object over the whole screen, the edges the layout keeps clear included: a veil
// dims everything behind a card, the background at a phone's notch too.
class ScreenFill : public engine::Component {
 public:
  void Wake() override { Fit(); }
  void FrameUpdate() override { Fit(); }

 private:
  void Fit();
};
