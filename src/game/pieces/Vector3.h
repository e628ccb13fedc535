#pragma once
#include "engine/core/Math.h"

// A point with a depth, as touch callbacks carry it; the board only reads x and y.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vector3&) const = default;
  constexpr engine::Vec2 xy() const { return {x, y}; }
};
