/*
 * Sorts SDL events by type and turns them into touches, wheel turns, back presses and pause
 * notices for the engine. Mouse and fingers draw touch ids from one pool: fingers_ and mouseId_
 * (-1 while no press is held) record which are taken, and a move or release with no recorded press
 * is dropped. Window and background events set three flags that UpdatePaused merges into one
 * state. Once Close has run, no further pause or resume is sent.
 */
#include "platform/desktop/EventTranslator.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

// A size with a zero or negative side is ignored and the last good one stays, so MousePixels never
// divides by zero.
void EventTranslator::SetGeometry(Vec2 windowPoints, Vec2 outputPixels) {
  if (windowPoints.x > 0 && windowPoints.y > 0) window_ = windowPoints;
  if (outputPixels.x > 0 && outputPixels.y > 0) output_ = outputPixels;
}

// With a 720x1280 window on a 1440x2560 output, the mouse at (180, 320) lands on (360, 1920).
Vec2 EventTranslator::MousePixels(int x, int y) const {
  // HiDPI: points and pixels differ; the engine's screen is pixels from the bottom-left.
  return {x * output_.x / window_.x, output_.y - y * output_.y / window_.y};
}

// SDL gives finger positions as fractions of the window from its top-left, so window_ is not
// needed: y = 0.25 on a 1280-pixel-high output gives 960.
Vec2 EventTranslator::FingerPixels(float x, float y) const {
  return {x * output_.x, (1 - y) * output_.y};
}

// Returns the lowest id not held: with the mouse on 0 and a finger on 1 it gives 2, and 0 again
// once the mouse is released.
int EventTranslator::FreeTouchId() const {
  for (int id = 0;; ++id) {
    bool used = id == mouseId_ || std::any_of(fingers_.begin(), fingers_.end(),
                                              [&](const Finger& f) { return f.id == id; });
    if (!used) return id;
  }
}

void EventTranslator::Handle(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_QUIT:
      Close(engine);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window, engine);
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      UpdatePaused(engine);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      background_ = false;
      UpdatePaused(engine);
      break;
    case SDL_KEYDOWN:
      // Holding the key down counts as one press.
      if (!event.key.repeat &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        engine.input().PressBack();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event, engine);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel, engine);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger, engine);
      break;
    default:
      break;
  }
}

void EventTranslator::HandleWindow(const SDL_WindowEvent& event, Engine& engine) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Close(engine);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = true;
      CancelTouches(engine);  // the release would go to another window
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    default:
      return;
  }
  UpdatePaused(engine);
}

void EventTranslator::HandleMouse(const SDL_Event& event, Engine& engine) {
  Input& input = engine.input();
  if (event.type == SDL_MOUSEMOTION) {
    // Touch screens also report as a mouse; their fingers already count.
    if (event.motion.which == SDL_TOUCH_MOUSEID || mouseId_ < 0) return;
    input.TouchMove(mouseId_, MousePixels(event.motion.x, event.motion.y));
    return;
  }
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  if (event.type == SDL_MOUSEBUTTONDOWN && mouseId_ < 0) {
    mouseId_ = FreeTouchId();
    input.TouchDown(mouseId_, MousePixels(b.x, b.y));
  } else if (event.type == SDL_MOUSEBUTTONUP && mouseId_ >= 0) {
    input.TouchUp(mouseId_, MousePixels(b.x, b.y));
    mouseId_ = -1;
  }
}

void EventTranslator::HandleWheel(const SDL_MouseWheelEvent& event, Engine& engine) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  // Touchpads turn by fractions of a notch; "natural" scrolling reports the turn reversed.
  float notches = event.preciseY;
  if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches != 0) engine.input().TurnWheel(MousePixels(event.mouseX, event.mouseY), notches);
}

void EventTranslator::HandleFinger(const SDL_TouchFingerEvent& event, Engine& engine) {
  Input& input = engine.input();
  // Matched by device as well as finger, since finger ids of two devices may coincide.
  auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
    return f.device == event.touchId && f.finger == event.fingerId;
  });
  Vec2 at = FingerPixels(event.x, event.y);
  if (event.type == SDL_FINGERDOWN) {
    if (held != fingers_.end()) return;
    int id = FreeTouchId();
    fingers_.push_back({event.touchId, event.fingerId, id});
    input.TouchDown(id, at);
  } else if (held != fingers_.end()) {
    if (event.type == SDL_FINGERMOTION) {
      input.TouchMove(held->id, at);
    } else {
      // The id is read before the erase, which invalidates `held`.
      input.TouchUp(held->id, at);
      fingers_.erase(held);
    }
  }
}

void EventTranslator::CancelTouches(Engine& engine) {
  for (const Finger& f : fingers_) engine.input().TouchCancel(f.id);
  if (mouseId_ >= 0) engine.input().TouchCancel(mouseId_);
  // With the records gone, later moves and releases of these touches find nothing and are ignored
  // until a new press.
  fingers_.clear();
  mouseId_ = -1;
}

void EventTranslator::UpdatePaused(Engine& engine) {
  if (closed_) return;
  // Any one reason is enough: a window minimised and out of focus stays paused when restored,
  // until focus returns too.
  bool paused = focusLost_ || minimized_ || background_;
  if (paused == pausedSent_) return;
  pausedSent_ = paused;
  engine.SendApplicationPaused(paused);
}

void EventTranslator::Close(Engine& engine) {
  if (closed_) return;
  // Set first, so a window close followed by SDL_QUIT pauses and quits just once.
  closed_ = true;
  pausedSent_ = true;
  engine.SendApplicationPaused(true);
  engine.Quit();
}

}  // namespace engine
