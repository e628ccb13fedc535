/*
 * Takes the larger of the parent's height and the height its width calls for, so neither side
 * falls short.
 */
#include "scenes/CoverFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

void CoverFit::Fit() {
  engine::SceneObject* parent = object().parent();
  if (!parent || aspect <= 0) return;
  const engine::Vec2 room = parent->rect().size();
  const float height = std::max(room.y, room.x / aspect);
  rect().Place({0.5f, 0.5f}, {0, 0}, {height * aspect, height});
}
