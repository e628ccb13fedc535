/*
 * Keeps a list of touches that the feeding calls change and game code reads by index. EndFrame
 * ages the list: it drops ended touches, resets the rest to Stationary, then applies the releases
 * held back in pendingUps_. While blocked is set, ApplyBlock swaps in a short-lived list of
 * cancelled touches, and touches_ goes on following the real fingers behind it.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

int Input::touchCount() const {
  if (blocked && !showCancels_) return 0;
  int n = static_cast<int>(showCancels_ ? cancels_.size() : touches_.size());
  return multiTouchEnabled ? n : std::min(n, 1);
}

Touch* Input::Find(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::ApplyBlock() {
  if (!blocked) {
    blockApplied_ = showCancels_ = false;
    return;
  }
  // Later calls under the same block stop here, so the cancelled touches are not built again after
  // EndFrame has cleared showCancels_.
  if (blockApplied_) return;
  blockApplied_ = true;
  cancels_.clear();
  for (const auto& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      cancels_.push_back({t.fingerId, TouchPhase::Canceled, t.position, {}});
  showCancels_ = !cancels_.empty();
}

void Input::EndFrame() {
  backKey_ = false;
  wheelNotches_ = 0;
  showCancels_ = false;
  if (!blocked) blockApplied_ = false;
  // Erasing comes before the held-back releases below, so an Ended or Canceled set there stays for
  // the coming frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Releases held back from the frame in which their finger went down.
  for (const auto& up : pendingUps_) {
    if (Touch* t = Find(up.fingerId)) {
      t->deltaPosition = up.position - t->position;
      t->position = up.position;
      t->phase = up.cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    }
  }
  pendingUps_.clear();
}

// Turns within one frame add up; the pointer is where the last one was.
void Input::TurnWheel(Vec2 pixels, float notches) {
  wheelNotches_ += notches;
  wheelPosition_ = pixels;
}

void Input::TouchDown(int fingerId, Vec2 pixels) {
  if (Touch* t = Find(fingerId)) {
    t->phase = TouchPhase::Began;
    t->position = pixels;
    return;
  }
  // Multi-touch off: the first finger is the touch; others are ignored until it is gone.
  if (!multiTouchEnabled && !touches_.empty()) return;
  touches_.push_back({fingerId, TouchPhase::Began, pixels, {}});
}

void Input::TouchMove(int fingerId, Vec2 pixels) {
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  // Moves within a frame add up: from x 10 to 14 and then to 20 gives a delta of 10. A Began touch
  // keeps its phase, so a quick drag does not hide the press.
  t->deltaPosition += pixels - t->position;
  t->position = pixels;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vec2 pixels) {
  Touch* t = Find(fingerId);
  if (!t) return;
  // Ending the touch now would overwrite a Began that the frame has yet to report.
  if (t->phase == TouchPhase::Began) {
    pendingUps_.push_back({fingerId, pixels, false});
    return;
  }
  t->deltaPosition += pixels - t->position;
  t->position = pixels;
  t->phase = TouchPhase::Ended;
}

void Input::TouchCancel(int fingerId) {
  Touch* t = Find(fingerId);
  if (!t) return;
  if (t->phase == TouchPhase::Began) {
    pendingUps_.push_back({fingerId, t->position, true});
    return;
  }
  t->phase = TouchPhase::Canceled;
}

void Input::Reset() {
  touches_.clear();
  cancels_.clear();
  showCancels_ = blockApplied_ = false;
  pendingUps_.clear();
  backKey_ = false;
  wheelNotches_ = 0;
}

}  // namespace engine
