/*
 * Compares the container with the last answer reported; filled_ starts empty, so the first check
 * reports even when nothing is active.
 */
#include "scenes/FilledWatch.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

void FilledWatch::Check() {
  if (!watched || !onChange) return;
  const auto& children = watched->children();
  const bool filled =
      std::any_of(children.begin(), children.end(), [](const auto& c) { return c->activeSelf(); });
  if (filled_ == filled) return;
  filled_ = filled;
  onChange(filled);
}
