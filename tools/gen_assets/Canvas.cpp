/*
 * Holds a picture as premultiplied float colours and turns it into 8-bit rows or a PNG. Set and
 * Blend multiply alpha in as they write, At divides it out again, and Rgba reads through At, so
 * the bytes carry straight alpha. The pixel methods do no bounds check: x and y must already lie
 * inside the canvas, which Fill ensures through Clip.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdint>
#include <iostream>

#include "platform/desktop/PngWriter.h"

namespace gen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

// A box wholly outside comes back inverted, such as x0 300 and x1 256 on a 256-wide canvas, so
// Fill's loops run zero times.
Box Canvas::Clip(const Box& box) const {
  return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_),
          std::min(box.y1, height_)};
}

void Canvas::Set(int x, int y, Color c) {
  pixels_[static_cast<size_t>(y) * width_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const float a = c.a * coverage;
  d = {c.r * a + d.r * (1.f - a), c.g * a + d.g * (1.f - a), c.b * a + d.b * (1.f - a),
       a + d.a * (1.f - a)};
}

Color Canvas::At(int x, int y) const {
  const Color& p = pixels_[static_cast<size_t>(y) * width_ + x];
  // Fully clear pixels stay white so filtering a white sprite never pulls in a dark fringe.
  if (p.a <= 0.f) return {1.f, 1.f, 1.f, 0.f};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

namespace {

uint8_t ToByte(float v, float offset) {
  return static_cast<uint8_t>(std::clamp(std::floor(v * 255.f + offset), 0.f, 255.f));
}

// Ordered 4x4 threshold in (0, 1), deterministic unlike random dither.
float Threshold(int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half step keeps thresholds within 1/32 to 31/32, so exact levels survive ToByte's floor; a
  // level of 100.25 becomes 101 on 4 of 16 pixels.
  return (kBayer[y & 3][x & 3] + 0.5f) / 16.f;
}

}  // namespace

std::vector<uint8_t> Canvas::Rgba(bool dither) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = rgba.data() + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const Color c = At(x, y);
      const float offset = dither ? Threshold(x, y) : 0.5f;
      row[4 * x + 0] = ToByte(c.r, offset);
      row[4 * x + 1] = ToByte(c.g, offset);
      row[4 * x + 2] = ToByte(c.b, offset);
      // Alpha is rounded to nearest even when dithering, so translucent areas get no pattern.
      row[4 * x + 3] = ToByte(c.a, 0.5f);
    }
  }
  return rgba;
}

bool Canvas::SavePng(const std::string& path, bool dither) const {
  const std::vector<uint8_t> rgba = Rgba(dither);
  std::string error;
  const bool ok = engine::WriteSmallestPng(path, rgba.data(), width_, height_, width_ * 4, error);
  if (!ok) std::cerr << "gen_assets: cannot write " << path << ": " << error << "\n";
  return ok;
}

}  // namespace gen
