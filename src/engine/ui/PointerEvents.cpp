/*
 * Finds the interface object under a screen point and sends it the wheel and the first touch.
 * HitAt picks the top-most raycast target, and HandlerOf climbs from there to the nearest object
 * with a PointerHandler. Dispatch remembers that object in pressed_ from press to release, so
 * drags and the release go to it wherever the finger is by then.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

bool InsideMasks(const SceneObject& o, Vec2 world) {
  // Starts at the parent, so a mask does not clip its own object, and each mask tests the point in
  // its own frame.
  for (const SceneObject* p = o.parent(); p && !p->isRoot(); p = p->parent())
    if (p->GetComponent<RectMask>() &&
        !p->rect().rect().Contains(p->rect().WorldToLocal().Apply(world)))
      return false;
  return true;
}

bool IsHit(const SceneObject& o, Vec2 world) {
  auto* g = o.GetComponent<Graphic>();
  if (!g || !g->raycastTarget) return false;
  // An object shrunk to nothing covers no point; its inverse would send every point to its pivot.
  const Affine toWorld = o.rect().LocalToWorld();
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  Vec2 local = toWorld.Inverse().Apply(world);
  return o.rect().rect().Contains(local) && InsideMasks(o, world);
}

// Last hit in drawing order (children over parents, later siblings on top).
void TopHit(SceneObject& o, Vec2 world, SceneObject*& best) {
  if (!o.activeInHierarchy()) return;
  // The object is tested before its children, so a later hit replaces it. Children are visited
  // even when their parent is missed, as they may reach outside its rectangle.
  if (IsHit(o, world)) best = &o;
  for (const auto& c : o.children()) TopHit(*c, world, best);
}

SceneObject* HandlerOf(SceneObject* hit) {
  // A label hit inside a button thus resolves to the button.
  for (SceneObject* o = hit; o && !o->isRoot(); o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<PointerHandler*>(c.get())) return o;
  return nullptr;
}

template <class Fn>
void Send(SceneObject& o, Fn&& fn) {
  // Handlers may change the component list; walk by index.
  for (size_t i = 0; i < o.components().size(); ++i)
    if (auto* h = dynamic_cast<PointerHandler*>(o.components()[i].get())) fn(*h);
}

}  // namespace

SceneObject* PointerEvents::HitAt(const std::vector<SceneObject*>& roots, Vec2 px) {
  SceneObject* best = nullptr;
  for (SceneObject* root : roots) {
    if (!root->activeInHierarchy()) continue;
    for (const auto& top : root->children()) {
      auto* canvas = top->GetComponent<Canvas>();
      // Hit tests run in canvas units: at scale 1.5, pixel (300, 600) becomes (200, 400). Without
      // a canvas, pixels are used as they are.
      float scale = canvas ? canvas->scaleFactor() : 1.f;
      TopHit(*top, px / scale, best);
    }
  }
  return best;
}

SceneObject* PointerEvents::HandlerAt(const std::vector<SceneObject*>& roots, Vec2 px) {
  return HandlerOf(HitAt(roots, px));
}

void PointerEvents::DispatchWheel(const Input& input, const std::vector<SceneObject*>& roots) {
  const float notches = input.wheelNotches();
  if (notches == 0) return;
  const PointerEventData data{input.wheelPosition(), -1};
  bool taken = false;
  // Climbs from the hit itself, since a handler that returns false passes the wheel on to those
  // above; once one takes it, the short circuit keeps the rest from being called.
  for (SceneObject* o = HitAt(roots, data.position); o && !o->isRoot() && !taken; o = o->parent())
    Send(*o, [&](PointerHandler& h) { taken = taken || h.OnScroll(data, notches); });
}

void PointerEvents::Dispatch(const Input& input, const std::vector<SceneObject*>& roots) {
  DispatchWheel(input, roots);
  if (input.touchCount() == 0) return;
  const Touch& t = input.GetTouch(0);
  PointerEventData data{t.position, t.fingerId};
  switch (t.phase) {
    case TouchPhase::Began: {
      SceneObject* target = HandlerAt(roots, t.position);
      // Pressing where there is no handler clears the old target, so later moves reach nobody.
      pressed_ = target ? target->handle() : Weak<SceneObject>();
      if (target) Send(*target, [&](PointerHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case TouchPhase::Moved:
      if (SceneObject* p = pressed_.get(); p && p->activeInHierarchy())
        Send(*p, [&](PointerHandler& h) { h.OnDrag(data); });
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      SceneObject* p = pressed_.get();
      // Cleared before any handler runs, so the press is over whatever they do.
      pressed_.reset();
      if (!p || !p->activeInHierarchy()) break;  // hidden since the press: it takes nothing more
      Send(*p, [&](PointerHandler& h) { h.OnPointerUp(data); });
      // Looked up after OnPointerUp, so changes made there count. Handlers are compared, not hits:
      // releasing over another child of the same button still clicks. A cancelled touch gets the
      // up but no click.
      bool over = t.phase == TouchPhase::Ended && HandlerAt(roots, t.position) == p;
      if (over && p->activeInHierarchy())
        Send(*p, [&](PointerHandler& h) { h.OnPointerClick(data); });
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
