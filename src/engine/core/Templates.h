#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/SceneObject.h"

namespace engine {

// A factory of a fresh object tree: the scene's templates and those loaded by
// resource path ("prefabs/dot") are the same type.
using Template = std::function<SceneObject::Ptr()>;

class Templates {
 public:
  void Register(std::string path, Template factory);
  bool Has(const std::string& path) const { return byPath_.count(path) != 0; }
  const Template* Find(const std::string& path) const;
  // Builds an instance and makes it the last child of `parent`; nullptr (and a
  // log line) when nothing is registered under the path.
  SceneObject* Instantiate(const std::string& path, SceneObject& parent) const;
  static SceneObject* Instantiate(const Template& factory, SceneObject& parent);

 private:
  std::unordered_map<std::string, Template> byPath_;
};

}  // namespace engine
