#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Input;
class SceneObject;
class Text;

// The full-screen test advert: a dark panel reading "Test advert", the unit
// kind, a countdown for videos and a close control. It sits on a canvas
// under the persistent root, so it draws above the game.
class AdOverlay : public Component {
 public:
  // Builds the overlay object tree under the persistent root.
  static AdOverlay& Create(const std::string& kind, float videoSeconds, float closeDelay);

  enum class Outcome { Showing, Closed, Watched };
  // Moves the advert on by `dt` real seconds and reads the raw input under it.
  Outcome Advance(float dt, const Input& input);

  bool closeVisible() const;
  SceneObject* closeControl() const { return close_; }
  float remainingSeconds() const;
  // The close control's centre in screen pixels, for a finger to aim at.
  Vec2 CloseScreenPosition() const;

 private:
  bool TouchClosed(const Input& input);
  bool OnClose(Vec2 pixels) const;
  void Refresh();

  SceneObject* close_ = nullptr;
  Text* countdown_ = nullptr;
  float videoSeconds_ = 0;
  float closeDelay_ = 0;
  float elapsed_ = 0;
  int pressedFinger_ = -1;
};

}  // namespace engine
