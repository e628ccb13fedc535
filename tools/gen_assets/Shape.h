#pragma once

#include <span>

#include "Vec2.h"

// Signed distances in pixels (negative inside) of the shapes every picture is built from.
// Unions are std::min, cuts are std::max(a, -b), an outline of width w is |d| - w / 2.
namespace gen::shape {

float Circle(Vec2 p, Vec2 centre, float radius);
float Ring(Vec2 p, Vec2 centre, float radius, float thickness);
float RoundRect(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
// Distance to the segment a-b; minus a radius it is a capsule (a thick line with round ends).
float Segment(Vec2 p, Vec2 a, Vec2 b);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
// Any simple polygon, convex or not, in either winding.
float Polygon(Vec2 p, std::span<const Vec2> points);
// Distance to the circular arc from angle `from` sweeping `sweep` radians clockwise on screen.
float Arc(Vec2 p, Vec2 centre, float radius, float from, float sweep);
// Distance to an open polyline (the centre line of a stroke with round joins).
float Polyline(Vec2 p, std::span<const Vec2> points);
// Regular hexagon with a flat top, given its inner radius (centre to edge).
float Hexagon(Vec2 p, Vec2 centre, float innerRadius);

}  // namespace gen::shape
