#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// The game screen during the tutorial: a caption for each board that teaches its rule, a
// faint trace of the chain to draw under the dots, and nothing the tutorial does not use.
class TutorialLook : public engine::Component {
 public:
  static constexpr int kBoards = 4;
  static const char* const kCaptions[kBoards];

  engine::Text* caption = nullptr;
  std::vector<engine::Image*> trace;            // one bar per step of the longest tutorial chain
  std::vector<engine::SceneObject*> unused;     // hidden while the tutorial runs
  engine::RectTransform* helpButton = nullptr;  // shrunk away: the screen owns its showing

  void FrameUpdate() override;

 private:
  void ShowCaption(int step);
  void DrawTrace(bool show);
  void HideUnused(bool guide);

  int captionStep_ = -1;
};
