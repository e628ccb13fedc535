#pragma once

#include <cmath>

namespace gen {

// Pixel coordinates: x to the right, y downwards, pixel centres at half units.
struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
};

inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 v) {
  return std::sqrt(Dot(v, v));
}

// Turns `v` by `radians`; with y downwards a positive angle turns clockwise on screen.
inline Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Point on a circle; angle 0 is to the right, positive angles turn clockwise on screen.
inline Vec2 Polar(Vec2 centre, float radius, float radians) {
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees) {
  return degrees * kPi / 180.f;
}

}  // namespace gen
