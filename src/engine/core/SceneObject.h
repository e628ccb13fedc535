#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, a rectangle, ordered
// children (the drawing order) and components. Parents own their children.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  using Ptr = std::shared_ptr<SceneObject>;

  // A detached object; it takes part in the frame once it is parented under a scene.
  static Ptr Create(std::string name);
  explicit SceneObject(std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Names from the root joined by "/".
  std::string Path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isRoot() const { return isRoot_; }
  bool destroyed() const { return destroyed_ || pendingDestroy_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<Ptr>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int i) const { return children_[i].get(); }
  // Moves this object under `newParent` (ownership moves with it); index -1
  // appends; nullptr moves it to the top of its scene.
  void SetParent(SceneObject* newParent, int index = -1);
  // Takes a detached object as the last child; returns it.
  SceneObject& AddChild(Ptr child);
  SceneObject& CreateChild(std::string name);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A direct or nested child by a path of names ("a/b/c").
  SceneObject* Find(std::string_view path) const;
  // The first object of this subtree (this one included) with this name.
  SceneObject* FindDeep(std::string_view name);

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A picture or a label of this object, with its role: what drawing reads of it each frame.
  struct Drawn {
    DrawRole role;
    const Component* component;
  };
  // Its pictures and labels in component order, noted as components are attached.
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // Whether a component of this role is attached (a mask, a flat group, a canvas).
  bool has(DrawRole role) const { return roles_ & RoleBit(role); }

  Weak<SceneObject> handle() { return Weak<SceneObject>(weak_from_this(), this, this); }
  template <class T>
  Weak<T> WeakOf(T& component) {
    return Weak<T>(weak_from_this(), this, &component);
  }

  // Engine internals.
  void MarkRoot();  // a scene root: always active; wakes what hangs under it
  void MarkPendingDestroy();
  void FinishDestroy();  // hooks of the subtree, then detach
  void BroadcastApplicationPaused(bool paused);
  template <class Fn>
  void VisitActive(Fn&& fn) {
    if (!activeInHierarchy_) return;
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitActive(fn);
  }

 private:
  void Attach(std::unique_ptr<Component> c);
  static unsigned RoleBit(DrawRole role) { return 1u << static_cast<unsigned>(role); }
  Ptr Detach();
  void RefreshActive();
  void RefreshChildren();
  SceneObject* SceneRoot();
  void BecameActive();
  void BecameInactive();
  void DestroyHooks();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isRoot_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<Ptr> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Drawn> drawn_;
  unsigned roles_ = 0;
  RectTransform rect_;
};

template <class T>
Weak<T> WeakOf(T& component) {
  return component.object().WeakOf(component);
}

}  // namespace engine
