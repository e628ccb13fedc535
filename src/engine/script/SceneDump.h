#pragma once
#include <string>

namespace engine {

class Canvas;
class Engine;
class SceneObject;

// What a scripted run can see of a frame, as one line of JSON: time, frame, canvas size,
// every scene object in hierarchy order, and every preference entry. Keys keep the order they
// are written in ("path" first), so a dump reads well.
class SceneDump {
 public:
  static std::string Build(Engine& engine);
  // One object's entry (a JSON object).
  static std::string Describe(const SceneObject& object);
  // The first canvas of the active scene (or of the objects kept across scenes).
  static Canvas* MainCanvas(Engine& engine);
};

}  // namespace engine
