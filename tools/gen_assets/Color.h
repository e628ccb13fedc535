/*
 * Holds a colour value and helpers that unpack, re-alpha and interpolate it; none of them clamps,
 * so callers keep inputs in range.
 */
#pragma once

#include <cstdint>

namespace gen {

// Straight (not premultiplied) colour, channels 0..1.
struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Hex(0xff8000) gives r 1, g 128/255, b 0; bits above the low 24 are ignored.
inline Color Hex(uint32_t rgb, float alpha = 1.f) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kBlack{0.f, 0.f, 0.f, 1.f};

}  // namespace gen
