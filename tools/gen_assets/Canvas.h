#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "Vec2.h"

namespace gen {

// Pixel rectangle [x0, x1) x [y0, y1).
struct Box {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

inline Box BoxAround(Vec2 centre, float reach) {
  return {static_cast<int>(centre.x - reach) - 1, static_cast<int>(centre.y - reach) - 1,
          static_cast<int>(centre.x + reach) + 2, static_cast<int>(centre.y + reach) + 2};
}

// RGBA raster that paints shapes given by signed distance, antialiased by analytic coverage.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Box Whole() const { return {0, 0, width_, height_}; }

  // Replaces every pixel by colorAt(pixel centre); for gradients and skies.
  template <class ColorAt>
  void Shade(ColorAt colorAt) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Set(x, y, colorAt(Vec2{x + 0.5f, y + 0.5f}));
    }
  }

  // Blends colorAt(pixel centre), alpha included, over every pixel; for glows and vignettes.
  template <class ColorAt>
  void Overlay(ColorAt colorAt) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Blend(x, y, colorAt(Vec2{x + 0.5f, y + 0.5f}), 1.f);
    }
  }

  // Blends `color` over the shape whose signed distance is sdf(p). At blur 1 the edge is
  // the exact one-pixel coverage ramp; larger values give a soft edge that wide.
  template <class Sdf>
  void Fill(const Box& box, Color color, Sdf sdf, float blur = 1.f) {
    const Box b = Clip(box);
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) {
        const float coverage = Coverage(sdf(Vec2{x + 0.5f, y + 0.5f}), blur);
        if (coverage > 0.f) Blend(x, y, color, coverage);
      }
    }
  }

  template <class Sdf>
  void Fill(Color color, Sdf sdf, float blur = 1.f) {
    Fill(Whole(), color, sdf, blur);
  }

  // Straight-alpha colour of a pixel.
  Color At(int x, int y) const;
  // Its pixels as 8-bit RGBA rows, top row first; `dither` hides banding in wide gradients.
  std::vector<uint8_t> Rgba(bool dither = false) const;
  // Writes the smallest PNG of it (RGB when opaque). False on failure.
  bool SavePng(const std::string& path, bool dither = false) const;

 private:
  static float Coverage(float distance, float blur) {
    const float t = std::clamp(0.5f - distance / blur, 0.f, 1.f);
    return blur > 1.f ? t * t * (3.f - 2.f * t) : t;
  }
  Box Clip(const Box& box) const;
  void Set(int x, int y, Color color);
  void Blend(int x, int y, Color color, float coverage);

  int width_;
  int height_;
  std::vector<Color> pixels_;  // premultiplied, so "over" is a plain weighted sum
};

}  // namespace gen
