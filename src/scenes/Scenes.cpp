/*
 * Makes the game's templates and scenes known to the engine; Splash is built in one call, Main as
 * a series of steps.
 */
#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "scenes/BoardPrefabs.h"
#include "scenes/MainScene.h"
#include "scenes/SplashScene.h"

void RegisterGameScenes(engine::Engine& engine) {
  RegisterBoardPrefabs(engine.templates());
  engine.scenes().Register("Splash", [](engine::Scene& scene) { SplashScene::Build(scene); });
  engine.scenes().RegisterSteps("Main", MainScene::Steps);
}
