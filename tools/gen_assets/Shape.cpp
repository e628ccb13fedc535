/*
 * Turns a point and a shape's measurements into a distance that callers can combine or paint from.
 * Closed shapes come out negative inside, while Segment, Arc and Polyline never go below zero and
 * gain an area only when a half width is subtracted. Capsule, Polygon and Polyline all rest on
 * Segment, so a change there reaches them too.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace gen::shape {

float Circle(Vec2 p, Vec2 centre, float radius) {
  return Length(p - centre) - radius;
}

float Ring(Vec2 p, Vec2 centre, float radius, float thickness) {
  return std::fabs(Length(p - centre) - radius) - thickness * 0.5f;
}

float RoundRect(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  const Vec2 d = p - centre;
  // q is measured from the corner circle's centre, so radius must not exceed either half size.
  // With half size 10, radius 4 and d = (10, 0), q is (4, -6) and the result is 4 + 0 - 4 = 0, on
  // the edge.
  const Vec2 q{std::fabs(d.x) - halfSize.x + radius, std::fabs(d.y) - halfSize.y + radius};
  const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // A zero-length segment counts as the point a, which avoids dividing by zero.
  const float t = len2 > 0.f ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return Length(pa - ba * t);
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  return Segment(p, a, b) - radius;
}

float Polygon(Vec2 p, std::span<const Vec2> points) {
  float nearest = 1e30f;
  bool inside = false;
  // j starts at the last point to close the outline; an empty span skips the loop and yields 1e30.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[j];
    const Vec2 b = points[i];
    nearest = std::min(nearest, Segment(p, a, b));
    // Even-odd crossing test along +x decides the sign.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside ? -nearest : nearest;
}

float Arc(Vec2 p, Vec2 centre, float radius, float from, float sweep) {
  const Vec2 d = p - centre;
  float t = std::atan2(d.y, d.x) - from;
  // Wraps t into one turn from the start angle: -45 degrees becomes 315, past a 270 degree sweep,
  // so the nearer end point counts.
  t -= std::floor(t / (2.f * kPi)) * 2.f * kPi;
  if (t <= sweep) return std::fabs(Length(d) - radius);
  return std::min(Length(p - Polar(centre, radius, from)),
                  Length(p - Polar(centre, radius, from + sweep)));
}

float Polyline(Vec2 p, std::span<const Vec2> points) {
  float nearest = 1e30f;
  for (size_t i = 1; i < points.size(); ++i) {
    nearest = std::min(nearest, Segment(p, points[i - 1], points[i]));
  }
  return nearest;
}

float Hexagon(Vec2 p, Vec2 centre, float innerRadius) {
  // Fold into one sextant, then measure to the single (top) edge there.
  const Vec2 k{-0.866025404f, 0.5f};
  Vec2 q{std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)};
  q = q - k * (2.f * std::min(Dot(k, q), 0.f));
  const float half = innerRadius * 0.577350269f;
  const Vec2 edge{q.x - std::clamp(q.x, -half, half), q.y - innerRadius};
  return Length(edge) * (edge.y < 0.f ? -1.f : 1.f);
}

}  // namespace gen::shape
