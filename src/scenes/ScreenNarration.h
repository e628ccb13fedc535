#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// What a screen reader reads out of a canvas it cannot see into: the title of the screen on top
// and its score and level, once they have settled (a counting score is read when it stops), each
// new line handed to the platform once.
class ScreenNarration : public engine::Component {
 public:
  struct Screen {
    engine::SceneObject* panel = nullptr;
    std::string title;
    engine::Text* score = nullptr;       // optional
    engine::Text* level = nullptr;       // optional
    const char* levelCaption = "Level";  // empty: the label says what it is
  };
  static constexpr float kSettleSeconds = 0.8f;

  std::vector<Screen> screens;  // the topmost first

  void FrameUpdate() override;
  const std::string& spoken() const { return spoken_; }

 private:
  const Screen* OnTop() const;
  static std::string Line(const Screen& screen);

  const Screen* seen_ = nullptr;
  std::string seenScore_, seenLevel_, pending_, spoken_;
  float settled_ = 0;
};
