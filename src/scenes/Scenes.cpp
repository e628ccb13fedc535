#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/BoardPrefabs.h"
#include "scenes/MainScene.h"

void RegisterGameScenes(engine::Engine& engine) {
  RegisterBoardPrefabs(engine.templates());
  engine.scenes().Register("Main", [](engine::Scene& scene) { MainScene::Build(scene); });
}
