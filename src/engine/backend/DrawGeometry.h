#pragma once
// Geometry every backend's tree drawing shares: where pictures and labels land,
// independent of how a backend puts pixels on screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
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

// What a label looks like in pixels: two labels with the same key draw the same.
struct LabelKey {
  std::string text;
  bool bold = false;
  bool bestFit = false;
  int pixelSize = 0;
  int boxWidth = 0;  // pixels
  int alignment = 0;
  int outlinePixels = 0;
  bool operator==(const LabelKey&) const = default;

  static LabelKey Of(const Text& label, float pixelsPerUnit, float boxWidth) {
    const auto pixels = [&](float units) {
      return std::max(0, static_cast<int>(std::lround(units * pixelsPerUnit)));
    };
    return {label.text,
            label.bold,
            label.bestFit,
            std::max(1, pixels(label.fontSize)),
            pixels(boxWidth),
            static_cast<int>(label.alignment),
            label.outlineColor.a > 0 ? pixels(label.outlineWidth) : 0};
  }
};

}  // namespace engine
