/*
 * Tracks the press and runs the click actions, starting either only while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  pressed_ = true;
}

// Clears unconditionally, so disabling a held button cannot leave it pressed.
void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable) onClick.Invoke();
}

void Button::Hidden() {
  pressed_ = false;
}

}  // namespace engine
