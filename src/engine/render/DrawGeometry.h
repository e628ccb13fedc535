#pragma once
// Geometry every backend's tree drawing shares: where pictures and labels land,
// independent of how a backend puts pixels on screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Where the 9 slices meet, in canvas units: a rectangle narrower than its
// borders shrinks them evenly. `border` is left, bottom, right, top, one canvas
// unit per picture pixel.
inline void SliceEdges(const float border[4], Rect r, float xs[4], float ys[4]) {
  const Vec2 size = r.size();
  const float* b = border;
  float kx = b[0] + b[2] > size.x && b[0] + b[2] > 0 ? size.x / (b[0] + b[2]) : 1.f;
  float ky = b[1] + b[3] > size.y && b[1] + b[3] > 0 ? size.y / (b[1] + b[3]) : 1.f;
  xs[0] = r.min.x, xs[1] = r.min.x + b[0] * kx, xs[2] = r.max.x - b[2] * kx, xs[3] = r.max.x;
  ys[0] = r.min.y, ys[1] = r.min.y + b[1] * ky, ys[2] = r.max.y - b[3] * ky, ys[3] = r.max.y;
}

// Where a ray from the centre of the unit square leaves it.
inline Vec2 SquareEdge(float degrees) {
  float r = degrees * 3.14159265358979f / 180.f;
  float dx = std::cos(r), dy = std::sin(r);
  float m = std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

// A radial fill's fan in the unit square, handed to `add` point by point: the centre, where
// the sweep starts (the bottom), every square corner it passes, and where it ends.
template <typename AddPoint>
void RadialFan(float fill, bool clockwise, AddPoint&& add) {
  const float start = -90.f, sweep = 360.f * fill, direction = clockwise ? -1.f : 1.f;
  add(Vec2{0.5f, 0.5f});
  add(SquareEdge(start));
  // Square corners sit at 45 + 90k degrees; measured from the start they come every 90.
  for (float passed = 45.f; passed < sweep; passed += 90.f)
    add(SquareEdge(start + direction * passed));
  add(SquareEdge(start + direction * sweep));
}

// The drawn part of the rectangle when a `width` x `height` picture keeps its
// aspect: fitted inside, placed by the pivot as the layout expects.
inline Rect KeepAspect(Rect r, Vec2 pivot, int width, int height) {
  Vec2 size = r.size();
  if (size.x <= 0 || size.y <= 0 || width <= 0 || height <= 0) return r;
  float spriteRatio = static_cast<float>(width) / height;
  if (spriteRatio > size.x / size.y) {
    float h = size.x / spriteRatio;
    r.min.y += (size.y - h) * pivot.y;
    r.max.y = r.min.y + h;
  } else {
    float w = size.y * spriteRatio;
    r.min.x += (size.x - w) * pivot.x;
    r.max.x = r.min.x + w;
  }
  return r;
}

// The top-left corner of a label's `size` box in its rectangle `r`, placed by its alignment.
inline Vec2 LabelTopLeft(const Text& label, Rect r, Vec2 size) {
  const int column = static_cast<int>(label.alignment) % 3;
  const int row = static_cast<int>(label.alignment) / 3;
  const float left =
      column == 0 ? r.min.x : column == 1 ? r.center().x - size.x / 2 : r.max.x - size.x;
  const float top = row == 0 ? r.max.y : row == 1 ? r.center().y + size.y / 2 : r.min.y + size.y;
  return {left, top};
}

// Unrotated, unscaled type lands on whole pixels so it stays sharp: shifts `m` so the point
// `at` falls on a pixel corner, and says whether the type is drawn that way.
inline bool SnapToPixels(Affine& m, Vec2 at, float pixelsPerUnit) {
  if (m.b != 0 || m.c != 0 || std::fabs(m.a - pixelsPerUnit) >= 1e-4f ||
      std::fabs(m.d + pixelsPerUnit) >= 1e-4f)
    return false;
  const Vec2 p = m.Apply(at);
  m.tx += std::round(p.x) - p.x;
  m.ty += std::round(p.y) - p.y;
  return true;
}

// What a label looks like in pixels: two labels with the same key draw the same.
struct LabelKey {
  std::string text;
  bool bold = false;
  bool bestFit = false;
  int pixelSize = 0;
  int boxWidth = 0;   // pixels
  int boxHeight = 0;  // pixels: a fitted line of tall stacks of marks keeps within it
  int alignment = 0;
  int outlinePixels = 0;
  bool operator==(const LabelKey&) const = default;

  static LabelKey Of(const Text& label, float pixelsPerUnit, float boxWidth, float boxHeight = 0) {
    const auto pixels = [&](float units) {
      return std::max(0, static_cast<int>(std::lround(units * pixelsPerUnit)));
    };
    return {label.text,
            label.bold,
            label.bestFit,
            std::max(1, pixels(label.fontSize)),
            pixels(boxWidth),
            pixels(boxHeight),
            static_cast<int>(label.alignment),
            label.outlineColor.a > 0 ? pixels(label.outlineWidth) : 0};
  }
};

}  // namespace engine
