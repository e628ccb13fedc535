/*
 * Loads the recorded scene from the panel's first frame and holds its activation back until two
 * frames have ended.
 */
#include "game/loading/LoadingPanel.h"

#include "engine/Engine.h"

void LoadingPanel::NextScene(const std::string& scene) {
  nextScene = scene;
  engine::Engine::Get().scenes().LoadScene(scene);
}

void LoadingPanel::FirstFrame() {
  BasePanel::FirstFrame();
  StartRoutine(LoadScene(nextScene));
}

engine::Routine LoadingPanel::LoadScene(std::string scene_name) {
  async_operation = engine::Engine::Get().scenes().LoadSceneAsync(scene_name);
  // Cleared before the first wait, so a load that finishes early cannot activate the scene yet.
  async_operation->allowSceneActivation = false;
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  async_operation->allowSceneActivation = true;
}
