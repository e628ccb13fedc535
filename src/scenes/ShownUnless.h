#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Keeps `target` shown only while `cover` is hidden: the menu's banner steps
// aside while the promotion grid, which has its own title at the top, is up.
class ShownUnless : public engine::Component {
 public:
  engine::SceneObject* target = nullptr;
  engine::SceneObject* cover = nullptr;

  void Shown() override { Apply(); }
  void FrameUpdate() override { Apply(); }

 private:
  void Apply();
};
