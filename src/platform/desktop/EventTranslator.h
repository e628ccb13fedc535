#pragma once
#include <SDL_events.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// Turns SDL events into the engine's input and notifications: fingers and the
// left mouse button become touches, the mouse wheel scrolls, Escape and the back key the back key;
// losing focus or being minimised pauses the application, closing pauses it
// and then quits, so what the game saves on pausing is saved on closing too.
class EventTranslator {
 public:
  // The window in points (mouse coordinates) and its drawing surface in pixels.
  void SetGeometry(Vec2 windowPoints, Vec2 outputPixels);
  void Handle(const SDL_Event& event, Engine& engine);

  bool closed() const { return closed_; }
  bool paused() const { return pausedSent_; }
  bool minimized() const { return minimized_ || background_; }
  int heldTouches() const { return static_cast<int>(fingers_.size()) + (mouseId_ >= 0); }

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;
  };
  void HandleWindow(const SDL_WindowEvent& event, Engine& engine);
  void HandleMouse(const SDL_Event& event, Engine& engine);
  void HandleFinger(const SDL_TouchFingerEvent& event, Engine& engine);
  void HandleWheel(const SDL_MouseWheelEvent& event, Engine& engine);
  void Close(Engine& engine);
  void UpdatePaused(Engine& engine);
  void CancelTouches(Engine& engine);
  int FreeTouchId() const;
  Vec2 MousePixels(int x, int y) const;
  Vec2 FingerPixels(float x, float y) const;

  Vec2 window_{720, 1280};
  Vec2 output_{720, 1280};
  std::vector<Finger> fingers_;
  int mouseId_ = -1;
  bool focusLost_ = false, minimized_ = false, background_ = false;
  bool pausedSent_ = false, closed_ = false;
};

}  // namespace engine
