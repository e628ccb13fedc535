/*
 * Keeps the tree's active state and order, and runs the component hooks that follow from changes
 * to them. activeSelf_ is an object's own switch; activeInHierarchy_ is derived from it and the
 * parent by RefreshActive, which SetActive, SetParent and AddChild call and which passes a change
 * down the branch. Wake comes once per component, Shown and Hidden at changes of the derived flag,
 * and Destroyed at the end. Hooks may change the tree while it is being walked, so the walks use
 * indexes, copies or extra shares.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Scheduler.h"

namespace engine {

bool IsDestroyed(const SceneObject* object) {
  return !object || object->destroyed();
}

SceneObject::Ptr SceneObject::Create(std::string name) {
  return std::make_shared<SceneObject>(std::move(name));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), rect_(*this) {}

SceneObject::~SceneObject() = default;

RectTransform& Component::rect() const {
  return object_->rect();
}
bool Component::isActive() const {
  return object_ && object_->activeInHierarchy();
}

std::string SceneObject::Path() const {
  if (!parent_ || parent_->isRoot()) return name_;
  return parent_->Path() + "/" + name_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  bool should = !destroyed_ && activeSelf_ && parent_ && parent_->activeInHierarchy_;
  if (isRoot_) should = true;
  if (should == activeInHierarchy_) return;
  activeInHierarchy_ = should;
  if (should)
    BecameActive();
  else
    BecameInactive();
}

void SceneObject::BecameActive() {
  // Hooks may switch objects off or move them: re-check before every call.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component& c = *components_[i];
    // Set before the call, so that a Wake that switches the object off and on again does not run
    // twice.
    if (!c.woken_) {
      c.woken_ = true;
      c.Wake();
      if (!activeInHierarchy_) break;
    }
    c.shown_ = true;
    c.Shown();
  }
  RefreshChildren();
}

void SceneObject::BecameInactive() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Activation may have stopped partway; a component that never got Shown gets no Hidden.
    if (!c.shown_) continue;
    c.shown_ = false;
    c.Hidden();
    // Only routines end here; delayed calls go on while the object is inactive.
    if (EngineContext::Exists()) EngineContext::Get().scheduler().StopAll(c);
  }
  RefreshChildren();
}

void SceneObject::RefreshChildren() {
  // Walks the live list without copying it (pieces switch on and off during
  // play); hooks may move children, so find the place again after each one.
  size_t i = 0;
  while (i < children_.size()) {
    Ptr k = children_[i];
    k->RefreshActive();
    auto at = std::find(children_.begin(), children_.end(), k);
    // If the hook took k out of the list, i stays: with A, B, C and A gone, B is now at 0.
    if (at != children_.end()) i = static_cast<size_t>(at - children_.begin()) + 1;
  }
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  const DrawRole role = c->drawRole();
  roles_ |= RoleBit(role);
  if (role == DrawRole::Picture || role == DrawRole::Label) drawn_.push_back({role, c.get()});
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    // Refers to the component, not the vector slot, as Wake may attach more and move the slots.
    Component& added = *components_.back();
    added.woken_ = true;
    added.Wake();
    if (activeInHierarchy_) {
      added.shown_ = true;
      added.Shown();
    }
  }
}

SceneObject::Ptr SceneObject::Detach() {
  if (!parent_) return shared_from_this();
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const Ptr& p) { return p.get() == this; });
  Ptr self = *it;
  sib.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* newParent, int index) {
  // No parent means the top of the object's scene: an object leaves a scene
  // only by being destroyed, so nothing is freed behind its hooks' back.
  if (isRoot_) return;
  if (!newParent) newParent = SceneRoot();
  if (newParent == parent_ && index < 0) {
    SetSiblingIndex(-1);
    return;
  }
  Ptr self = Detach();
  if (newParent) {
    auto& sib = newParent->children_;
    // The object has already left the list, so the index counts the remaining siblings: moving A
    // of A, B, C to 1 gives B, A, C.
    if (index < 0 || index > static_cast<int>(sib.size()))
      sib.push_back(self);
    else
      sib.insert(sib.begin() + index, self);
    parent_ = newParent;
  }
  RefreshActive();
}

SceneObject* SceneObject::SceneRoot() {
  SceneObject* o = this;
  while (o->parent_ && !o->isRoot_) o = o->parent_;
  return o->isRoot_ ? o : nullptr;
}

SceneObject& SceneObject::AddChild(Ptr child) {
  SceneObject* raw = child.get();
  if (raw->parent_) raw->Detach();
  children_.push_back(std::move(child));
  raw->parent_ = this;
  raw->RefreshActive();
  return *raw;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  return AddChild(Create(std::move(name)));
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int from = siblingIndex();
  int last = static_cast<int>(sib.size()) - 1;
  int to = (index < 0 || index > last) ? last : index;
  if (from == to) return;
  Ptr self = sib[from];
  sib.erase(sib.begin() + from);
  // The index is the final place: A, B, C, D with A moved from 0 to 2 becomes B, C, A, D.
  sib.insert(sib.begin() + to, self);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    // Siblings may share a name: if this one lacks the rest of the path, the next match is tried.
    if (auto* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* SceneObject::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& c : children_)
    if (auto* f = c->FindDeep(name)) return f;
  return nullptr;
}

void SceneObject::MarkRoot() {
  isRoot_ = true;
  if (activeInHierarchy_) return;
  activeInHierarchy_ = true;
  BecameActive();
}

// From here on destroyed() is true for the branch, though it stays in the tree and FinishDestroy
// still has its work to do.
void SceneObject::MarkPendingDestroy() {
  if (pendingDestroy_ || destroyed_) return;
  pendingDestroy_ = true;
  for (auto& c : children_) c->MarkPendingDestroy();
}

void SceneObject::DestroyHooks() {
  for (auto& c : components_) {
    if (EngineContext::Exists()) {
      EngineContext::Get().scheduler().StopAll(*c);
      EngineContext::Get().scheduler().CancelAllInvokes(*c);
    }
    if (c->woken_) c->Destroyed();
  }
  if (EngineContext::Exists()) EngineContext::Get().OnObjectDestroyed(*this);
  std::vector<Ptr> kids = children_;
  for (auto& k : kids) k->DestroyHooks();
  destroyed_ = true;
}

void SceneObject::FinishDestroy() {
  if (destroyed_) return;
  Ptr keep = shared_from_this();
  // Hidden hooks first, while the tree is whole.
  bool wasSelf = activeSelf_;
  if (activeInHierarchy_ && !isRoot_) {
    // Switched off for a moment so that RefreshActive sends Hidden through the branch; Destroyed
    // hooks then see the old value of activeSelf(). A root is left out, as RefreshActive would
    // keep it on.
    activeSelf_ = false;
    RefreshActive();
    activeSelf_ = wasSelf;
  }
  DestroyHooks();
  // Comes last, so that Destroyed hooks can still reach the parent.
  Detach();
}

void SceneObject::BroadcastApplicationPaused(bool paused) {
  if (!activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->ApplicationPaused(paused);
  // Hooks may move children; the copy lets each one still be visited, and inactive ones return at
  // once.
  std::vector<Ptr> kids = children_;
  for (auto& k : kids) k->BroadcastApplicationPaused(paused);
}

}  // namespace engine
