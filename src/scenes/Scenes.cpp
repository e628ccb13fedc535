#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

void RegisterGameScenes(engine::Engine& engine) {
  engine.scenes().Register("Main", [](engine::Scene& scene) {
    auto& canvas = scene.root().CreateChild("Canvas");
    canvas.AddComponent<engine::Canvas>();
  });
}
