/*
 * Maps paths to factories and hangs each freshly built tree under a parent.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"

namespace engine {

void Templates::Register(std::string path, Template factory) {
  // Registering a path again replaces its factory.
  byPath_[std::move(path)] = std::move(factory);
}

const Template* Templates::Find(const std::string& path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : &it->second;
}

SceneObject* Templates::Instantiate(const std::string& path, SceneObject& parent) const {
  const Template* t = Find(path);
  if (!t) {
    Log::Error("No template at '" + path + "'");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

SceneObject* Templates::Instantiate(const Template& factory, SceneObject& parent) {
  // An empty factory or a null product gives nullptr without a log line.
  if (!factory) return nullptr;
  SceneObject::Ptr made = factory();
  if (!made) return nullptr;
  // Under an active parent, the wake and show hooks run before this returns.
  return &parent.AddChild(std::move(made));
}

}  // namespace engine
