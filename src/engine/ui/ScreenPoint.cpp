/*
 * Converts points between screen pixels and a rectangle's frame by way of canvas units, using the
 * scale factor of the canvas above it.
 */
#include "engine/ui/ScreenPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPixels, Vec2& local) {
  const Canvas* canvas = Canvas::Of(rect.object());
  if (!canvas) return false;
  const Affine toWorld = rect.LocalToWorld();
  // A zero determinant means the placement flattens the plane, so Inverse would divide by zero.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  local = toWorld.Inverse().Apply(screenPixels / canvas->scaleFactor());
  return true;
}

Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local) {
  const Canvas* canvas = Canvas::Of(rect.object());
  return rect.LocalToWorld().Apply(local) * (canvas ? canvas->scaleFactor() : 1.f);
}

}  // namespace engine
