#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A vertical scroll view. The first touch drags `content` up and down inside
// `viewport`; on release it glides on a little and slows down. The content
// never leaves the ends: position 1 shows its top, 0 its bottom, and content
// shorter than the view stays at the top (position 1).
//
// Set-up: a raycast picture on this object or under it takes the touches, the
// viewport carries a RectMask to clip the content, and the content is a child
// of the viewport (usually anchored and pivoted at its top).
class ScrollRect : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // this object's own rectangle when not set
  bool inertia = true;
  // Share of the glide speed left after one second.
  float decelerationRate = 0.135f;
  // Raised with the position whenever it changes (by a drag, a glide, the
  // setter, or others moving the content), and once after the content is
  // resized even when the position stays; what others do is noticed each frame.
  Event<float> onValueChanged;

  float verticalNormalizedPosition() const;
  // Clamped to 0..1; moves the content at once and stops any glide.
  void setVerticalNormalizedPosition(float position);
  float velocity() const { return velocity_; }  // canvas units per second, upwards
  void StopMovement() { velocity_ = 0; }
  bool dragging() const { return dragging_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  // A notch of the mouse wheel moves the content by kWheelStep; not while a finger drags it.
  bool OnScroll(const PointerEventData& data, float notches) override;
  static constexpr float kWheelStep = 120;  // canvas units
  void FrameUpdate() override;
  void Hidden() override;

 private:
  // Extents along y in the frame of the content's parent.
  struct Span {
    float min = 0, size = 0;
    float max() const { return min + size; }
  };
  const RectTransform& View() const;
  bool Ready() const;
  Span ContentSpan() const;
  Span ViewSpan() const;
  float ClampedContentMin(float contentMin) const;
  bool PointerInContentParent(Vec2 screenPixels, Vec2& local) const;
  void MoveContentMinTo(float contentMin);
  void Glide(float dt);
  void TrackDragSpeed(float dt);
  void ReportIfChanged();

  bool dragging_ = false;
  int fingerId_ = 0;
  Vec2 pointerStart_;
  float contentStartY_ = 0;
  float velocity_ = 0;
  float stillFor_ = 0;  // seconds the dragged content has not moved
  float lastContentY_ = 0;
  float lastReported_ = std::numeric_limits<float>::quiet_NaN();
  float lastReportedSize_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace engine
