#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of an interface tree. Its scaler maps the reference layout onto
// the screen: the scale keeps the whole reference visible, so the canvas is at
// least 720 x 1280 canvas units and grows along the longer side.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{720, 1280};

  float scaleFactor() const { return scale_; }
  Vec2 size() const;  // canvas units
  void ApplyScreen(Vec2 screenPixels);
  // The canvas above an object (or on it).
  static Canvas* Of(const SceneObject& object);

  void Wake() override;
  // The screen may have changed while it was hidden: the engine resizes active canvases only.
  void Shown() override { Wake(); }
  DrawRole drawRole() const override { return DrawRole::Canvas; }

 private:
  float scale_ = 1;
};

}  // namespace engine
