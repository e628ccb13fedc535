#pragma once
#include <cstdint>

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
//
// The derived values (size, rectangle, frames) are cached. The fields stay
// plain public members, so a read compares them with the copy the cache was
// made from and checks the parent's cache the same way: any write, reparenting
// or change above is seen at the next read, whoever made it.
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

  Vec2 size() const { return Fresh().size; }
  // Sets sizeDelta so that the rectangle gets exactly this size under its anchors.
  void SetSize(Vec2 size);
  // Own rectangle in the local frame.
  Rect rect() const { return Fresh().rect; }
  // Where the pivot sits in the parent's local frame.
  Vec2 PivotInParent() const { return Fresh().pivotInParent; }
  Affine LocalToParent() const { return Fresh().toParent; }
  // Local frame to the root frame (the canvas: canvas units, bottom-left origin).
  Affine LocalToWorld() const { return Fresh().toWorld; }
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 WorldCenter() const { return LocalToWorld().Apply(rect().center()); }

  // Convenience for the common fixed-anchor layout.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
  // Stretch over the whole parent with the given margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void SetUniformScale(float s) { localScale = {s, s}; }

  // Opened by a walk that moves nothing (drawing): while it lasts, an object read
  // once is trusted by its children, so a top-down walk checks each object once
  // instead of its whole chain of parents. Passes nest; the outermost one counts.
  class ReadPass {
   public:
    ReadPass();
    ~ReadPass();
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

   private:
    bool outermost_;
  };

 private:
  // The public fields, as one value to compare.
  struct Fields {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale;
    float rotation;
  };
  struct Derived {
    Fields from{};
    uint64_t parentStamp = 0;  // 0 at the top; stamps are unique, so this names the parent too
    uint64_t stamp = 0;        // unique per computation, 0 = never computed
    uint64_t pass = 0;         // the read pass it was last checked in
    Rect parentRect{};         // the parent's rectangle it was laid out in
    Vec2 size;
    Rect rect;
    Vec2 pivotInParent;
    Affine toParent;
    Affine toWorld;
  };

  Fields Current() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale, rotation};
  }
  const RectTransform* LayoutParent() const;
  const Derived& Fresh() const;
  void Recompute(const Fields& now, const Derived* up) const;
  // Only the parent's frame moved: the layout stands, the frame to the root follows.
  void Reattach(const Derived& up) const;

  SceneObject* owner_;
  mutable Derived cache_;
};

}  // namespace engine
