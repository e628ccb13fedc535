#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Shows the face of a sound switch that matches the sound as it is now: for a copy of a
// switch that no panel keeps up to date.
class SoundFaces : public engine::Component {
 public:
  engine::SceneObject* soundOn = nullptr;
  engine::SceneObject* soundOff = nullptr;

  void Shown() override { FrameUpdate(); }
  void FrameUpdate() override;
};
