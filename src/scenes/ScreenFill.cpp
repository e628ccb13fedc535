/*
 * Keeps an object's edges on the screen's edges by working out its margins from the parent's
 * rectangle, on wake and on each frame update.
 */
#include "scenes/ScreenFill.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

void ScreenFill::Fit() {
  engine::SceneObject* parent = object().parent();
  if (!parent) return;
  const engine::Rect room = parent->rect().rect();
  // If the parent starts at x = 0 and the screen at -40, the left margin is -40.
  const engine::Rect screen = engine::Canvas::ScreenIn(parent->rect());
  // Margins past the parent's edges are negative.
  rect().Stretch(screen.min.x - room.min.x, screen.min.y - room.min.y, room.max.x - screen.max.x,
                 room.max.y - screen.max.y);
}
