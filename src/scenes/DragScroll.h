#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class ScrollRect;
}

// Lets a finger that lands on a button inside a scroll view still scroll it:
// the press goes on to the nearest scroll view above, and once the finger has
// moved far enough the object's button no longer takes the release as a tap.
class DragScroll : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr float kTapSlop = 12;  // canvas units a tap may wander

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 private:
  engine::ScrollRect* Scroll() const;
  engine::Vec2 InView(engine::Vec2 screenPixels) const;
  engine::Vec2 start_;
};
