#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One frame's drawing as numbers the page's canvas code plays back in one go:
// each command is an op followed by its arguments. Transforms map a command's
// unit square (pictures, rectangles) or its text box (labels, pixels, y down)
// onto the screen, as the canvas's setTransform takes them.
class CanvasList {
 public:
  enum Op : int {
    kClip = 1,        // x y w h (screen pixels)
    kNoClip = 2,      //
    kRect = 3,        // transform(6) rgba(4)
    kPicture = 4,     // sprite transform(6) sx sy sw sh rgba(4)
    kShapeBegin = 5,  // n, then n screen points: what follows until kShapeEnd is clipped to it
    kShapeEnd = 6,    //
    kLabel = 7,       // label transform(6) rgba(4) outline-pixels outline-rgba(4)
  };

  void Clear() { values_.clear(); }
  void Clip(float x, float y, float w, float h) { Put({float(kClip), x, y, w, h}); }
  void NoClip() { values_.push_back(kNoClip); }
  void Rect(const Affine& unitToScreen, Color color);
  void Picture(int sprite, const Affine& unitToScreen, float sx, float sy, float sw, float sh,
               Color color);
  void ShapeBegin(const std::vector<Vec2>& screenPoints);
  void ShapeEnd() { values_.push_back(kShapeEnd); }
  void Label(int label, const Affine& boxToScreen, Color color, int outlinePixels,
             Color outlineColor);

  const std::vector<float>& values() const { return values_; }
  bool operator==(const CanvasList& o) const { return values_ == o.values_; }

 private:
  void Put(std::initializer_list<float> v) { values_.insert(values_.end(), v); }
  void Put(const Affine& m) { Put({m.a, m.b, m.c, m.d, m.tx, m.ty}); }
  void Put(Color c) { Put({c.r, c.g, c.b, c.a}); }
  std::vector<float> values_;
};

}  // namespace engine
