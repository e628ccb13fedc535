/*
 * Polls the engine's input and passes the first touch on to the registered touch callback.
 * InvokeUpdate maps the platform's phase to a TouchBaseType and calls ActiveOnTouched; TouchEvent
 * sends an event down the same path without reading input. The long-tap and gesture callbacks run
 * through their own ActiveOn methods. One callback of each kind is held, so registering again
 * replaces the earlier one.
 */
#include "game/pieces/TouchBase.h"

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"

void TouchBase::RegistTouchFunc(OnTouched callFunc) {
  onTouched = std::move(callFunc);
}

void TouchBase::RegistLongTapFunc(OnLongTap callFunc) {
  onLongTap = std::move(callFunc);
}

void TouchBase::RegistArrowTapFunc(OnGesture callFunc) {
  onGesture = std::move(callFunc);
}

void TouchBase::InvokeUpdate(float /*timDelta*/) {
  const engine::Input& input = engine::Engine::Get().input();
  if (input.touchCount() == 0) return;
  const engine::Touch& touch = input.GetTouch(0);
  const Vector3 pos{touch.position.x, touch.position.y, 0};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      ActiveOnTouched(0, TouchBaseType::TouchBegan, pos);
      break;
    case engine::TouchPhase::Moved:
      ActiveOnTouched(0, TouchBaseType::TouchMove, pos);
      break;
    // A canceled touch is also reported as TouchFinished, so a listener is not left in the middle
    // of a drag.
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      ActiveOnTouched(0, TouchBaseType::TouchFinished, pos);
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void TouchBase::ActiveOnTouched(int32_t index, TouchBaseType touchType, Vector3 point) {
  // Calling an empty std::function throws, so the call is skipped while nothing is registered.
  if (onTouched) onTouched(index, touchType, point);
}

void TouchBase::ActiveOnLongTap(TouchBaseType touchType, Vector3 point) {
  if (onLongTap) onLongTap(touchType, point);
}

void TouchBase::ActiveOnGesture(TouchBaseType touchType, ArrowType arrowType, Vector3 touchPos) {
  if (onGesture) onGesture(touchType, arrowType, touchPos);
}

void TouchBase::TouchEvent(TouchBaseType type, Vector3 point) {
  ActiveOnTouched(0, type, point);
}

void TouchBase::AddTouchPoint(Vector3 pos) {
  engine::Scene* scene = engine::Engine::Get().scenes().active();
  if (!scene || !touchPoint) return;
  engine::SceneObject* marker = engine::Templates::Instantiate(touchPoint, scene->root());
  // The depth of the marker has no meaning on a flat canvas.
  if (marker) marker->rect().anchoredPosition = pos.xy();
}
