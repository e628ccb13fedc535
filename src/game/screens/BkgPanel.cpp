#include "game/screens/BkgPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void BkgPanel::SelectTheme(int index) {
  const bool known = index >= 0 && index < static_cast<int>(themeSprite.size()) &&
                     index < static_cast<int>(themeColor.size());
  if (!known) {
    // A profile can hold any number; keep the current background rather than read past the table.
    engine::Log::Error("BkgPanel: no theme " + std::to_string(index) +
                       "; background left as it was");
    return;
  }
  for (engine::Image* image : bkgImgs) {
    if (!image) continue;
    image->sprite = themeSprite[index];
    image->color = themeColor[index];
  }
}
