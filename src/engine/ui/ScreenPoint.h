#pragma once
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Screen pixels (origin at the bottom-left) to a point in the rectangle's own
// frame (canvas units, origin at its pivot), through the canvas above it. The
// point need not lie inside the rectangle. False, with `local` untouched, when
// there is no canvas above it or its placement cannot be inverted (a zero scale).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPixels, Vec2& local);

// The reverse: where a point of the rectangle's frame lands on the screen, in pixels.
Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local);

}  // namespace engine
