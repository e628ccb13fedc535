#pragma once
#include "engine/core/Component.h"

// Keeps a picture's aspect while it covers the whole screen, the edges the layout keeps
// clear included, so a background fills any window shape without being stretched.
class CoverFit : public engine::Component {
 public:
  float aspect = 720.f / 1280.f;  // width over height of the picture

  void Wake() override { Fit(); }
  void FrameUpdate() override { Fit(); }

 private:
  void Fit();
};
