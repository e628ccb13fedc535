#pragma once
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

// The root of an interface tree. Its scaler maps the reference layout onto
// the screen inside its insets: the scale keeps the whole reference visible, so
// the canvas is at least 720 x 1280 canvas units and grows along the longer side.
// Canvas units count from the screen's bottom-left corner, so the canvas itself
// starts at the bottom-left inset.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{720, 1280};

  float scaleFactor() const { return scale_; }
  Vec2 size() const;  // canvas units
  // The whole screen in the canvas's own frame, insets included (what a background covers).
  Rect screenRect() const;
  void ApplyScreen(Vec2 screenPixels, ScreenInsets insets = {});
  // The canvas above an object (or on it).
  static Canvas* Of(const SceneObject& object);
  // The whole screen of the canvas above `frame`, in that frame (its own rectangle when there is
  // no canvas): what a background or a veil covers.
  static Rect ScreenIn(const RectTransform& frame);

  void Wake() override;
  // The screen may have changed while it was hidden: the engine resizes active canvases only.
  void Shown() override { Wake(); }
  DrawRole drawRole() const override { return DrawRole::Canvas; }

 private:
  float scale_ = 1;
  ScreenInsets insets_;  // canvas units
};

}  // namespace engine
