#pragma once
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  Vec2 position;  // screen pixels, bottom-left origin
  int fingerId = 0;
};

// Implemented by components that take pointer events. Events go to the
// top-most hit target under the first touch, or to the nearest object above
// it that has a handler.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  // The mouse wheel over the object, in notches (away from the player positive). It goes to the
  // handlers under the pointer, nearest first, until one returns true.
  virtual bool OnScroll(const PointerEventData&, float /*notches*/) { return false; }
};

}  // namespace engine
