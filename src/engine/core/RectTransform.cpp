/*
 * Computes an object's rectangle and frames from its anchors and its parent, and caches them. Each
 * read goes through Fresh, which brings the parent up to date first, then keeps, reattaches or
 * recomputes its own values. Stamps tell children that something above changed.
 */
#include "engine/core/RectTransform.h"

#include <cstring>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Global, so a stamp never repeats even when an object reuses a freed one's address.
uint64_t lastStamp = 0;
uint64_t lastPass = 0;
uint64_t openPass = 0;  // 0: none open

bool SameBits(const void* a, const void* b, size_t n) {
  return std::memcmp(a, b, n) == 0;
}
}  // namespace

const RectTransform* RectTransform::LayoutParent() const {
  SceneObject* p = owner_->parent();
  // A child of the root counts as topmost: it is laid out in an empty rectangle, so its size is
  // just its sizeDelta.
  if (!p || p->isRoot()) return nullptr;
  return &p->rect();
}

const RectTransform::Derived& RectTransform::Fresh() const {
  const RectTransform* parent = LayoutParent();
  const Derived* up = nullptr;
  if (parent) {
    // The test for an open pass matters: outside one, both numbers can be 0 and a stale parent
    // would be trusted.
    bool trusted = openPass != 0 && parent->cache_.pass == openPass;
    up = trusted ? &parent->cache_ : &parent->Fresh();
  }
  const Fields now = Current();
  // Bitwise: equal bits give equal results, NaN included.
  const bool same = cache_.stamp != 0 && SameBits(&cache_.from, &now, sizeof now);
  if (!same)
    Recompute(now, up);
  else if (cache_.parentStamp != (up ? up->stamp : 0)) {
    // A parent that only moved leaves this object's layout as it was.
    if (up && SameBits(&cache_.parentRect, &up->rect, sizeof up->rect))
      Reattach(*up);
    else
      Recompute(now, up);
  }
  // Marks this object as checked, so its children skip the climb for the rest of the pass.
  cache_.pass = openPass;
  return cache_;
}

RectTransform::ReadPass::ReadPass() : outermost_(openPass == 0) {
  if (outermost_) openPass = ++lastPass;
}

RectTransform::ReadPass::~ReadPass() {
  if (outermost_) openPass = 0;
}

void RectTransform::Recompute(const Fields& now, const Derived* up) const {
  Derived& d = cache_;
  Rect pr = up ? up->rect : Rect{};
  Vec2 ps = pr.size();
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; a pivot of
  // 0.5 then puts the rectangle at -90 to 90.
  d.size = (now.anchorMax - now.anchorMin).Scale(ps) + now.sizeDelta;
  d.rect = {-now.pivot.Scale(d.size), (Vec2{1, 1} - now.pivot).Scale(d.size)};
  Vec2 amin = pr.min + now.anchorMin.Scale(ps);
  Vec2 amax = pr.min + now.anchorMax.Scale(ps);
  d.pivotInParent = amin + (amax - amin).Scale(now.pivot) + now.anchoredPosition;
  d.toParent = Affine::TRS(d.pivotInParent, now.rotation, now.localScale);
  d.toWorld = up ? up->toWorld * d.toParent : d.toParent;
  d.from = now;
  d.parentRect = pr;
  d.parentStamp = up ? up->stamp : 0;
  // A new stamp on every change is what makes the children's stored parentStamp differ at their
  // next read.
  d.stamp = ++lastStamp;
}

void RectTransform::Reattach(const Derived& up) const {
  cache_.toWorld = up.toWorld * cache_.toParent;
  cache_.parentStamp = up.stamp;
  cache_.stamp = ++lastStamp;
}

void RectTransform::SetSize(Vec2 s) {
  const RectTransform* parent = LayoutParent();
  Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
  // Uses the anchors and parent size of this moment; with stretched anchors, a later change to
  // either alters the size again.
  sizeDelta = s - (anchorMax - anchorMin).Scale(parentSize);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 s, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  anchoredPosition = position;
  sizeDelta = s;
}

// Margins of 10 left and 30 right in a parent 200 wide give a sizeDelta of -40 and a shift of -10,
// so the object spans 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace engine
