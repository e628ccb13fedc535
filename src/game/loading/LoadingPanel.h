#pragma once
#include <memory>
#include <string>

#include "game/screens/BasePanel.h"

namespace engine {
class SceneLoad;
}

// Changes scenes: the class-level NextScene records the scene and loads it; a
// loading panel, when it starts, loads the recorded scene in the background
// and lets it activate two frame ends later.
class LoadingPanel : public BasePanel {
 public:
  // The scene last asked for; kept for the rest of the process.
  static inline std::string nextScene;

  std::shared_ptr<engine::SceneLoad> async_operation;

  static void NextScene(const std::string& nextScene);
  engine::Routine LoadScene(std::string scene_name);
  // A sink for progress between 0 and 1; the load needs no display, so it does nothing.
  void UpdateProgress(float /*pec*/) {}

  void FirstFrame() override;
};
