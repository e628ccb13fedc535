#include "game/screens/InheritClickEventTrigger.h"

void InheritClickEventTrigger::OnPointerDown(const engine::PointerEventData&) {
  down_ = true;
  onPointDown.Invoke();
}

void InheritClickEventTrigger::OnPointerUp(const engine::PointerEventData&) {
  down_ = false;
  onPointUp.Invoke();
}

void InheritClickEventTrigger::OnPointerClick(const engine::PointerEventData&) {
  onClick.Invoke();
}

void InheritClickEventTrigger::Hidden() {
  // A hidden object never gets the pointer's release, so it counts as released here.
  if (!down_) return;
  down_ = false;
  onPointUp.Invoke();
}
