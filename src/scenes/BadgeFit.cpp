/*
 * Each frame sizes the badge from its label's length: by default two characters give 24 + 34 = 58,
 * raised to 64.
 */
#include "scenes/BadgeFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void BadgeFit::FrameUpdate() {
  if (!label) return;
  const float width =
      std::clamp(padding + digitWidth * static_cast<float>(label->text.size()), height, maxWidth);
  if (rect().sizeDelta.x == width) return;
  rect().sizeDelta.x = width;
  label->rect().sizeDelta.x = width - padding * 0.5f;
}
