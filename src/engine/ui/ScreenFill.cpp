/*
 * Fits the object to the screen by the gaps between its parent's rectangle and the screen: parent
 * min.y 0 and screen min.y -40 give a margin of -40.
 */
#include "engine/ui/ScreenFill.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ScreenFill::Fit() {
  SceneObject* parent = object().parent();
  if (!parent || parent->isRoot()) return;
  const Rect room = parent->rect().rect();
  const Rect screen = Canvas::ScreenIn(parent->rect());
  // Margins past the parent's edges are negative.
  rect().Stretch(screen.min.x - room.min.x, screen.min.y - room.min.y, room.max.x - screen.max.x,
                 room.max.y - screen.max.y);
}

}  // namespace engine
