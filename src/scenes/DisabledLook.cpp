/*
 * Scales each graphic from the opacity recorded at Wake, not its current one, so repeated frames
 * never compound the fade.
 */
#include "scenes/DisabledLook.h"

#include "engine/ui/Graphic.h"

void DisabledLook::Wake() {
  for (engine::Graphic* g : graphics) opacity_.push_back(g->color.a);
}

void DisabledLook::Apply() {
  const float share = !enabled || enabled() ? 1.f : kDisabledOpacity;
  for (size_t i = 0; i < graphics.size() && i < opacity_.size(); ++i)
    graphics[i]->color.a = opacity_[i] * share;
}
