/*
 * Gives the target the opposite of the cover's own active flag on each call, and does nothing
 * while either pointer is unset.
 */
#include "scenes/ShownUnless.h"

#include "engine/core/SceneObject.h"

void ShownUnless::Apply() {
  if (target && cover) target->SetActive(!cover->activeSelf());
}
