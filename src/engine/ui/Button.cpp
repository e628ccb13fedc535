#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  pressed_ = true;
  rect().SetUniformScale(pressedScale);
}

void Button::OnPointerUp(const PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  rect().SetUniformScale(1);
}

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable) onClick.Invoke();
}

void Button::Hidden() {
  if (pressed_) rect().SetUniformScale(1);
  pressed_ = false;
}

}  // namespace engine
