#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "game/pieces/Vector3.h"

// Turns the first touch of the screen into begin, move and end events in
// screen pixels; the board polls it once a frame.
class TouchBase : public engine::Component {
 public:
  enum class TouchBaseType : int32_t { TouchBegan = 0, TouchMove = 1, TouchFinished = 2 };
  enum class ArrowType : int32_t { Null = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

  using OnTouched = std::function<void(int32_t index, TouchBaseType touchType, Vector3 touchPos)>;
  using OnLongTap = std::function<void(TouchBaseType touchType, Vector3 touchPos)>;
  using OnGesture =
      std::function<void(TouchBaseType touchType, ArrowType arrowType, Vector3 touchPos)>;

  engine::Template touchPoint;  // marker made by AddTouchPoint
  OnTouched onTouched;
  OnLongTap onLongTap;
  OnGesture onGesture;
  bool touchStarted = false;
  Vector3 cachePoint;
  Vector3 additionLen;
  float additionTime = 0;

  void RegistTouchFunc(OnTouched callFunc);
  void RegistLongTapFunc(OnLongTap callFunc);
  void RegistArrowTapFunc(OnGesture callFunc);

  // Reports at most one event, for the first touch of the platform's list.
  void InvokeUpdate(float timDelta);

  void ActiveOnTouched(int32_t index, TouchBaseType touchType, Vector3 point);
  void ActiveOnLongTap(TouchBaseType touchType, Vector3 point);
  void ActiveOnGesture(TouchBaseType touchType, ArrowType arrowType, Vector3 touchPos);
  void TouchEvent(TouchBaseType type, Vector3 point);
  // An instance of touchPoint at the top of the scene, at (pos.x, pos.y).
  void AddTouchPoint(Vector3 pos);
};
