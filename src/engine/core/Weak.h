#pragma once
#include <memory>

namespace engine {

class SceneObject;
bool IsDestroyed(const SceneObject* object);

// A reference that reads as empty once its object (or the object of its
// component) has been destroyed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(std::weak_ptr<SceneObject> owner, const SceneObject* raw, T* target)
      : owner_(std::move(owner)), raw_(raw), target_(target) {}

  T* get() const {
    if (!target_ || owner_.expired()) return nullptr;
    if (IsDestroyed(raw_)) return nullptr;
    return target_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Weak& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    owner_.reset();
    raw_ = nullptr;
    target_ = nullptr;
  }

 private:
  std::weak_ptr<SceneObject> owner_;
  const SceneObject* raw_ = nullptr;
  T* target_ = nullptr;
};

}  // namespace engine
