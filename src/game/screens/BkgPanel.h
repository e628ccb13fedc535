#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/screens/BasePanel.h"

namespace engine {
class Image;
}

// The background images, which take the picture and tint of the selected theme.
class BkgPanel : public BasePanel {
 public:
  // Supplied by the scene.
  std::vector<engine::Image*> bkgImgs;
  int themeCount = 0;
  std::vector<std::string> themeSprite;
  std::vector<engine::Color> themeColor;

  void SelectTheme(int index);
};
