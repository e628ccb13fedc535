#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin at the bottom-left
  Vec2 deltaPosition;  // since the last frame
};

// Touches and keys of the current frame. Backends and tests feed events
// between frames (or in the backend's event poll at the frame's start); the
// engine calls EndFrame once a frame has seen them.
// One frame reports one phase per finger: a press and a release within one
// frame show as Began now and Ended in the next frame.
class Input {
 public:
  Input() {
    touches_.reserve(10);
    pendingUps_.reserve(10);
    cancels_.reserve(10);
  }

  int touchCount() const;
  const Touch& GetTouch(int index) const {
    return showCancels_ ? cancels_[index] : touches_[index];
  }
  bool multiTouchEnabled = true;
  bool backKeyDown() const { return backKey_ && !blocked; }
  // While something covers the whole game (a full-screen advert), the game
  // sees no touches and no back key; the cover reads the raw ones. Fingers
  // held when the cover comes show once as cancelled, so no drag is left open.
  bool blocked = false;
  int rawTouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetRawTouch(int index) const { return touches_[index]; }
  // Called by the engine once the frame's cover state is known.
  void ApplyBlock();
  bool rawBackKeyDown() const { return backKey_; }
  // The mouse wheel's turn this frame in notches, away from the player positive, and where the
  // pointer was; 0 while something covers the game.
  float wheelNotches() const { return blocked ? 0 : wheelNotches_; }
  Vec2 wheelPosition() const { return wheelPosition_; }

  // Feeding.
  void EndFrame();
  void TouchDown(int fingerId, Vec2 pixels);
  void TouchMove(int fingerId, Vec2 pixels);
  void TouchUp(int fingerId, Vec2 pixels);
  void TouchCancel(int fingerId);
  void PressBack() { backKey_ = true; }
  void TurnWheel(Vec2 pixels, float notches);
  void Reset();

 private:
  Touch* Find(int fingerId);
  std::vector<Touch> touches_;
  struct PendingUp {
    int fingerId;
    Vec2 position;
    bool cancel;
  };
  std::vector<PendingUp> pendingUps_;
  std::vector<Touch> cancels_;
  bool backKey_ = false;
  float wheelNotches_ = 0;
  Vec2 wheelPosition_;
  bool blockApplied_ = false;
  bool showCancels_ = false;
};

}  // namespace engine
