/*
 * Scrolls the content by comparing two spans along y, the content's and the view's, both in the
 * frame of the content's parent. Drags, the wheel, glides and the setter all end in
 * MoveContentMinTo, which clamps to the ends, and then in ReportIfChanged. A drag also feeds a
 * smoothed speed each frame, and FrameUpdate spends it as a glide after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {
namespace {
constexpr float kStopSpeed = 1;        // canvas units per second
constexpr float kSpeedSmoothing = 10;  // how fast the drag speed follows the finger, per second
constexpr float kHoldToStop =
    0.1f;  // seconds of a still finger after which a release does not glide
}  // namespace

const RectTransform& ScrollRect::View() const {
  return viewport ? *viewport : rect();
}

// Must hold before the span and move helpers run, as they use content and its parent unchecked.
bool ScrollRect::Ready() const {
  return content && content->object().parent();
}

ScrollRect::Span ScrollRect::ContentSpan() const {
  Rect r = content->rect();
  float scale = content->localScale.y;
  return {content->PivotInParent().y + scale * r.min.y, scale * r.size().y};
}

// Goes through world space, so the viewport need not be the content's parent; min and fabs keep
// the span upright if the mapping flips y.
ScrollRect::Span ScrollRect::ViewSpan() const {
  const RectTransform& view = View();
  const SceneObject& parent = *content->object().parent();
  Affine toParent = parent.rect().WorldToLocal() * view.LocalToWorld();
  Rect r = view.rect();
  float a = toParent.Apply(r.min).y, b = toParent.Apply(r.max).y;
  return {std::min(a, b), std::fabs(b - a)};
}

// With a view from 0 to 400 and content 1000 tall, range is 600: the content's bottom edge may lie
// from -600 (top shown) to 0 (bottom shown).
float ScrollRect::ClampedContentMin(float contentMin) const {
  Span c = ContentSpan(), v = ViewSpan();
  float range = c.size - v.size;
  if (range <= 0) return v.max() - c.size;  // short content rests at the top
  return std::clamp(contentMin, v.min - range, v.min);
}

float ScrollRect::verticalNormalizedPosition() const {
  if (!Ready()) return 1;
  Span c = ContentSpan(), v = ViewSpan();
  float range = c.size - v.size;
  if (range <= 0) return 1;
  return (v.min - c.min) / range;
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
  if (!Ready()) return;
  velocity_ = 0;
  Span c = ContentSpan(), v = ViewSpan();
  MoveContentMinTo(v.min - std::clamp(position, 0.f, 1.f) * (c.size - v.size));
  ReportIfChanged();
}

// Adds a difference rather than setting a value, so it works for whatever anchors and pivot the
// content has.
void ScrollRect::MoveContentMinTo(float contentMin) {
  content->anchoredPosition.y += ClampedContentMin(contentMin) - ContentSpan().min;
}

// Measured in the parent's frame because that stays put while the content moves under the finger.
bool ScrollRect::PointerInContentParent(Vec2 screenPixels, Vec2& local) const {
  return ScreenPointToLocalPointInRectangle(content->object().parent()->rect(), screenPixels,
                                            local);
}

void ScrollRect::OnPointerDown(const PointerEventData& data) {
  if (!Ready() || !PointerInContentParent(data.position, pointerStart_)) return;
  dragging_ = true;
  fingerId_ = data.fingerId;
  contentStartY_ = content->anchoredPosition.y;
  velocity_ = 0;
  stillFor_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  Vec2 at;
  if (!dragging_ || data.fingerId != fingerId_ || !Ready() ||
      !PointerInContentParent(data.position, at))
    return;
  // Counted from the start of the drag, so clamped moves build up no drift: start 100, finger up
  // 30, content now at 120 gives 10.
  float moveBy = contentStartY_ + (at.y - pointerStart_.y) - content->anchoredPosition.y;
  MoveContentMinTo(ContentSpan().min + moveBy);
  ReportIfChanged();
}

void ScrollRect::OnPointerUp(const PointerEventData& data) {
  if (data.fingerId == fingerId_) dragging_ = false;
}

bool ScrollRect::OnScroll(const PointerEventData&, float notches) {
  if (!Ready()) return false;
  // The wheel event still counts as taken during a drag, though nothing moves.
  if (dragging_) return true;
  velocity_ = 0;
  // Turned away from the player the view goes up the content, so the content moves down.
  MoveContentMinTo(ContentSpan().min - notches * kWheelStep);
  ReportIfChanged();
  return true;
}

void ScrollRect::Hidden() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollRect::FrameUpdate() {
  if (!Ready()) return;
  float dt = EngineContext::Get().time().unscaledDeltaTime();
  if (dragging_)
    TrackDragSpeed(dt);
  else if (velocity_ != 0)
    Glide(dt);
  else
    MoveContentMinTo(ContentSpan().min);  // others may have moved or resized the content
  // Noted after every kind of move, so the next frame's drag speed counts only what the finger did
  // since.
  lastContentY_ = content->anchoredPosition.y;
  ReportIfChanged();
}

void ScrollRect::TrackDragSpeed(float dt) {
  // Without inertia the speed stays at the zero set on pointer down, so a release does not glide;
  // the dt check also guards the division below.
  if (!inertia || dt <= 0) return;
  float moved = content->anchoredPosition.y - lastContentY_;
  stillFor_ = moved == 0 ? stillFor_ + dt : 0;
  if (stillFor_ >= kHoldToStop) {
    velocity_ = 0;
    return;
  }
  // A frame of 0.02 s that moves 10 units measures 500 per second; with a weight of 0.2, a speed
  // of 0 becomes 100.
  velocity_ += (moved / dt - velocity_) * std::min(1.f, dt * kSpeedSmoothing);
}

void ScrollRect::Glide(float dt) {
  // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is 135
  // after one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
  float wanted = ContentSpan().min + velocity_ * dt;
  float allowed = ClampedContentMin(wanted);
  if (allowed != wanted) velocity_ = 0;  // stopped by an end
  MoveContentMinTo(allowed);
}

void ScrollRect::ReportIfChanged() {
  const float now = verticalNormalizedPosition();
  const float size = ContentSpan().size;
  // A list laid out by its length needs the report after a resize that keeps the position.
  if (now == lastReported_ && size == lastReportedSize_) return;
  // Stored before raising, so a listener that sets the same position again does not cause another
  // report. The initial NaN equals nothing, which makes the first report certain.
  lastReported_ = now;
  lastReportedSize_ = size;
  onValueChanged.Raise(now);
}

}  // namespace engine
