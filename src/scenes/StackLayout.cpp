#include "scenes/StackLayout.h"

#include "engine/core/SceneObject.h"

namespace {

float& Along(engine::Vec2& v, bool row) {
  return row ? v.x : v.y;
}

}  // namespace

void StackLayout::Arrange() {
  const bool row = axis == Axis::Row;
  float length = 2 * padding;
  int shown = 0;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    engine::Vec2 size = child->rect().size();
    length += Along(size, row) + (shown++ > 0 ? spacing : 0);
  }
  if (fitLength) {
    engine::Vec2 size = rect().size();
    Along(size, row) = length;
    rect().SetSize(size);
  }
  // Rows run from the left, columns from the top; the group sits centred in the object.
  const float direction = row ? 1.f : -1.f;
  float cursor = -direction * length * 0.5f + direction * padding;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    engine::RectTransform& r = child->rect();
    engine::Vec2 size = r.size();
    engine::Vec2 pivot = r.pivot;
    const float extent = Along(size, row);
    // The pivot's offset from the child's centre, along the line.
    const float pivotShift = (Along(pivot, row) - 0.5f) * extent;
    const float centre = cursor + direction * extent * 0.5f;
    Along(r.anchoredPosition, row) = centre + pivotShift;
    cursor += direction * (extent + spacing);
  }
}
