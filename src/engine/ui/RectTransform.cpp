/*
 * Derives rectangles and transforms from the anchor, pivot and size fields. Nothing is cached: a
 * size asks the parent for its rectangle, and so on up to the root, so a changed field shows in
 * the next call on the object or its descendants.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  SceneObject* p = owner_->parent();
  if (!p || p->isRoot()) return {};
  return p->rect().rect();
}

// Anchors spanning 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380.
Vec2 RectTransform::size() const {
  Vec2 parentSize = ParentRect().size();
  return (anchorMax - anchorMin).Scale(parentSize) + sizeDelta;
}

void RectTransform::SetSize(Vec2 s) {
  Vec2 parentSize = ParentRect().size();
  sizeDelta = s - (anchorMax - anchorMin).Scale(parentSize);
}

// The pivot is the origin: width 100 with pivot 0.25 runs from -25 to 75.
Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.Scale(s), (Vec2{1, 1} - pivot).Scale(s)};
}

Vec2 RectTransform::PivotInParent() const {
  Rect pr = ParentRect();
  Vec2 ps = pr.size();
  Vec2 amin = pr.min + anchorMin.Scale(ps);
  Vec2 amax = pr.min + anchorMax.Scale(ps);
  return amin + (amax - amin).Scale(pivot) + anchoredPosition;
}

Affine RectTransform::LocalToParent() const {
  return Affine::TRS(PivotInParent(), rotation, localScale);
}

Affine RectTransform::LocalToWorld() const {
  Affine m = LocalToParent();
  // Each parent multiplies from the left, so the innermost transform applies first.
  for (SceneObject* p = owner_->parent(); p && !p->isRoot(); p = p->parent())
    m = p->rect().LocalToParent() * m;
  return m;
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 s, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  anchoredPosition = position;
  sizeDelta = s;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Margins of 10 left and 30 right in a parent 400 wide give sizeDelta -40 and offset -10, so the
  // rectangle runs from 10 to 370.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace engine
