#pragma once
#include "engine/core/Component.h"

// Spins its object at a constant speed; clockwise on screen for a positive
// speed with `rotateRight` 1.
class RotateZ : public engine::Component {
 public:
  float speed = 0;  // degrees per second
  // Pick the direction at random each time the object is shown.
  bool randomDirect = false;
  int rotateRight = 1;  // 1 or -1

  void Shown() override;
  void FrameUpdate() override;
};
