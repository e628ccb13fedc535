#pragma once
#include <string>
#include <vector>

#include "game/screens/OverlayScreen.h"

namespace engine {
class SceneObject;
}

// The themes over the settings, each with a preview and its name; a pick does what the top
// bar's theme button does, with the picked theme in place of the next one.
class ThemePicker : public OverlayScreen {
 public:
  // Supplied by the scene: per theme, the frame that marks the one in use.
  std::vector<engine::SceneObject*> chosenMarks;

  static const std::vector<std::string>& Names();

  void Pick(int theme);

  void Shown() override;

 private:
  void MarkChosen();
};
