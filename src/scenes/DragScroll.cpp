/*
 * Passes a press, its drags and its release to the enclosing ScrollRect, and switches the object's
 * own button off once the finger strays too far. The press records the point that later drags are
 * measured from, so it has to come first.
 */
#include "scenes/DragScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

engine::ScrollRect* DragScroll::Scroll() const {
  for (engine::SceneObject* o = object().parent(); o && !o->isRoot(); o = o->parent())
    if (auto* scroll = o->GetComponent<engine::ScrollRect>()) return scroll;
  return nullptr;
}

// Measured in the scroll view's frame, which stays put while the content moves.
engine::Vec2 DragScroll::InView(engine::Vec2 screenPixels) const {
  engine::Vec2 local;
  engine::ScrollRect* scroll = Scroll();
  engine::ScreenPointToLocalPointInRectangle(scroll ? scroll->rect() : rect(), screenPixels, local);
  return local;
}

void DragScroll::OnPointerDown(const engine::PointerEventData& data) {
  start_ = InView(data.position);
  // Undoes the switch-off left by an earlier drag; without it the button would stay dead after one
  // scroll.
  if (auto* button = object().GetComponent<engine::Button>()) button->interactable = true;
  if (auto* scroll = Scroll()) scroll->OnPointerDown(data);
}

void DragScroll::OnDrag(const engine::PointerEventData& data) {
  // Straight-line distance: a move of (9, 9) is about 12.7 and passes the limit of 12. Coming back
  // within it does not revive the button before the next press.
  if ((InView(data.position) - start_).Magnitude() > kTapSlop)
    if (auto* button = object().GetComponent<engine::Button>()) button->interactable = false;
  if (auto* scroll = Scroll()) scroll->OnDrag(data);
}

void DragScroll::OnPointerUp(const engine::PointerEventData& data) {
  if (auto* scroll = Scroll()) scroll->OnPointerUp(data);
}
