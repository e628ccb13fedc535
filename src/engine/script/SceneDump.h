#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class Canvas;
class Engine;
class SceneObject;

// What a scripted run can see of a frame, as JSON: time, frame, canvas size,
// every scene object in hierarchy order, and every preference entry.
class SceneDump {
 public:
  static nlohmann::ordered_json Build(Engine& engine);
  static nlohmann::ordered_json Describe(const SceneObject& object);
  // The first canvas of the active scene (or of the objects kept across scenes).
  static Canvas* MainCanvas(Engine& engine);
};

}  // namespace engine
