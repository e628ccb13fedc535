/*
 * Centres a picture on the screen and sizes it to cover all of it, again on every frame.
 */
#include "scenes/CoverFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

void CoverFit::Fit() {
  engine::SceneObject* parent = object().parent();
  if (!parent || aspect <= 0) return;
  const engine::Rect screen = engine::Canvas::ScreenIn(parent->rect());
  const engine::Vec2 room = screen.size();
  // The larger height wins: a 1280 by 720 screen at aspect 0.5625 needs 1280 / 0.5625, about 2276,
  // not 720.
  const float height = std::max(room.y, room.x / aspect);
  rect().Place({0.5f, 0.5f}, screen.center() - parent->rect().rect().center(),
               {height * aspect, height});
}
