#pragma once
#include <cstdint>

#include "game/screens/BasePanel.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The result panel: best score, the count-up of the final score, then menu or a new game.
class PassPanel : public BasePanel {
 public:
  static constexpr int kCountSteps = 60;
  static constexpr float kCountDelaySeconds = 0.2f;
  static constexpr float kTitleDelaySeconds = 0.1f;
  static inline const char* const kTitle = "AWESOME!";
  static inline const char* const kBestPrefix = "BEST SCORE: ";

  // Supplied by the scene.
  engine::SceneObject* soundOn = nullptr;
  engine::SceneObject* soundOff = nullptr;
  engine::Text* labTitle = nullptr;
  engine::Text* labNow = nullptr;
  engine::Text* labBest = nullptr;
  // Optional: shown with the title when the game just set a new best score.
  engine::SceneObject* newBest = nullptr;

  void OnClose();
  void OnGoOn();
  void OnSoundSwitch(bool isOpen);
  void OnBackKeyEvent() {}

  void Shown() override;
  void Hidden() override;
  void FirstFrame() override;

 private:
  void ShowResult(int64_t finalScore);
  void ShowSoundFaces();
  engine::Routine CountUp();

  engine::RoutineId countRoutine_ = 0;
  bool isNewBest_ = false;
};
