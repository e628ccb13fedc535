#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneObject.h"

namespace engine {

Vec2 Canvas::size() const {
  return rect().sizeDelta;
}

void Canvas::ApplyScreen(Vec2 px) {
  if (px.x <= 0 || px.y <= 0) return;
  scale_ = std::min(px.x / referenceResolution.x, px.y / referenceResolution.y);
  RectTransform& r = rect();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = {0, 0};
  r.localScale = {1, 1};
  r.rotation = 0;
  r.sizeDelta = px / scale_;
}

void Canvas::Wake() {
  if (EngineContext::Exists()) ApplyScreen(EngineContext::Get().screenSize());
}

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
