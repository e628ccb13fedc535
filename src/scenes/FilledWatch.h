#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Tells the scene whether a container holds an active child, each time that
// changes, so a control that leads to it shows only once there is something to see.
class FilledWatch : public engine::Component {
 public:
  engine::SceneObject* watched = nullptr;
  std::function<void(bool filled)> onChange;

  void Shown() override { Check(); }
  void FrameUpdate() override { Check(); }

 private:
  void Check();
  std::optional<bool> filled_;
};
