/*
 * Fits the canvas rectangle to the screen inside its insets and answers where the whole screen
 * lies in canvas units or in another object's frame. ApplyScreen sets the scale, insets and
 * rectangle that the other methods read; Wake runs it when there is an engine context.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneObject.h"

namespace engine {

Vec2 Canvas::size() const {
  return rect().sizeDelta;
}

Rect Canvas::screenRect() const {
  return {{-insets_.left, -insets_.bottom}, size() + Vec2{insets_.right, insets_.top}};
}

void Canvas::ApplyScreen(Vec2 px, ScreenInsets insets) {
  const Vec2 room{px.x - insets.left - insets.right, px.y - insets.bottom - insets.top};
  if (room.x <= 0 || room.y <= 0) {
    // A screen without area keeps the previous layout.
    if (px.x <= 0 || px.y <= 0) return;
    insets = {};  // insets that leave no room are not the screen's: the whole screen serves
  }
  const Vec2 used = room.x > 0 && room.y > 0 ? room : px;
  // The smaller ratio wins: 1080 x 2400 pixels with insets of 60 below and 90 above leave 1080 x
  // 2250, so the scale is 1.5 and the canvas 720 x 1500.
  scale_ = std::min(used.x / referenceResolution.x, used.y / referenceResolution.y);
  insets_ = {insets.left / scale_, insets.bottom / scale_, insets.right / scale_,
             insets.top / scale_};
  RectTransform& r = rect();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = {insets_.left, insets_.bottom};
  r.localScale = {1, 1};
  r.rotation = 0;
  r.sizeDelta = used / scale_;
}

void Canvas::Wake() {
  if (EngineContext::Exists())
    ApplyScreen(EngineContext::Get().screenSize(), EngineContext::Get().screenInsets());
}

Rect Canvas::ScreenIn(const RectTransform& frame) {
  const Canvas* canvas = Of(frame.object());
  if (!canvas) return frame.rect();
  const Rect screen = canvas->screenRect();
  const Affine toFrame = frame.WorldToLocal() * canvas->rect().LocalToWorld();
  // A negative scale on the way can swap the corners, so they are sorted again.
  const Vec2 a = toFrame.Apply(screen.min), b = toFrame.Apply(screen.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
