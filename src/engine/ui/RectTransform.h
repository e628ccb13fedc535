#pragma once
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct Rect {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Placement of a scene object inside its parent's rectangle. Positions are in
// canvas units, y upwards; an object's local frame has its origin at its pivot.
class RectTransform {
 public:
  explicit RectTransform(SceneObject& owner) : owner_(&owner) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotation = 0;  // degrees about the view axis, counter-clockwise

  SceneObject& object() const { return *owner_; }

  Vec2 size() const;
  // Sets sizeDelta so that the rectangle gets exactly this size under its anchors.
  void SetSize(Vec2 size);
  // Own rectangle in the local frame.
  Rect rect() const;
  // Where the pivot sits in the parent's local frame.
  Vec2 PivotInParent() const;
  Affine LocalToParent() const;
  // Local frame to the root frame (the canvas: canvas units, bottom-left origin).
  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 WorldCenter() const { return LocalToWorld().Apply(rect().center()); }

  // Convenience for the common fixed-anchor layout.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
  // Stretch over the whole parent with the given margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void SetUniformScale(float s) { localScale = {s, s}; }

 private:
  Rect ParentRect() const;
  SceneObject* owner_;
};

}  // namespace engine
