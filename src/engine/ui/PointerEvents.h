#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {

class Input;
class SceneObject;

// Sends the first touch to the interface: down and up to the object under
// the finger, a click when the finger is released over the object it went
// down on. Only active objects with a raycast target are hit.
class PointerEvents {
 public:
  void Dispatch(const Input& input, const std::vector<SceneObject*>& roots);
  // The object that takes events for a screen point, or nullptr.
  static SceneObject* HandlerAt(const std::vector<SceneObject*>& roots, Vec2 screenPixels);
  static SceneObject* HitAt(const std::vector<SceneObject*>& roots, Vec2 screenPixels);

 private:
  void DispatchWheel(const Input& input, const std::vector<SceneObject*>& roots);

  Weak<SceneObject> pressed_;
};

}  // namespace engine
