#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "game/screens/BasePanel.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class GamePanelSnapshot;

// The game screen over the board: score count, clock, level bar, helps, the
// tutorial hand, pause and the saving of the unfinished game.
class GamePanel : public BasePanel {
 public:
  static constexpr int kPointsPerLevel = 2000;
  static constexpr double kScoreCountRate = 0.2;
  static constexpr float kLevelUpBannerSeconds = 2.0f;
  static constexpr float kFinishDelaySeconds = 0.1f;
  static inline const char* const kLevelKey = "Level";

  GamePanel();
  ~GamePanel() override;

  int a = 0;      // level band of the displayed score
  int b = 0;      // the band last acknowledged
  float c = 0;    // fill of the level bar
  int GetEp = 0;  // the displayed score in 32 bits

  // Supplied by the scene.
  engine::Image* tipImg = nullptr;
  engine::SceneObject* lightGo = nullptr;
  engine::SceneObject* removeGo = nullptr;
  engine::SceneObject* undoGo = nullptr;
  engine::SceneObject* cancelGo = nullptr;
  engine::RectTransform* guideHand = nullptr;
  engine::SceneObject* gameGo = nullptr;
  engine::SceneObject* costTimeGo = nullptr;
  engine::Text* labNow = nullptr;
  engine::Text* labCostTim = nullptr;
  engine::Text* txtGuide = nullptr;
  engine::Image* fillImage = nullptr;
  engine::Text* text1 = nullptr;
  engine::Text* text2 = nullptr;
  engine::SceneObject* levelUp = nullptr;

  float costTim = 0;
  int64_t nowScore = 0;
  int64_t targetScore = 0;

  // Called by the board.
  void AddScore(int64_t addNum);
  // Shows the hand and caption (hiding the score) when `isShow`; the position is in the board
  // frame.
  void UpdateGuideHand(bool isShow, engine::Vec2 newPos);
  void GameFinish();
  void FinishRemove();
  void UpdateTipCounts();
  void UpdateTipStatus0();  // idle: the help button
  void UpdateTipStatus1();  // choosing: light, remove, undo
  void UpdateTipStatus2();  // remove pending: cancel

  // Called by other panels and by adverts.
  void OnResume();
  void OnClose();
  void OnRestart();
  void ToPassPanel();
  void OnTips();

  // Bound to the panel's controls.
  void ShowAd();
  void OnLight();
  void OnRemove();
  void OnUndo();
  void OnCancel();
  void OnPause();
  void OnBackKeyEvent();

  // Starts or resumes a game from the saved game.
  void UpdateLevel();
  void LevelUpFun();

  // The on-screen level number, kept under "Level" in the preference store.
  static int ReadLevel();
  static void WriteLevel(int level);
  // A stored counter outside its sound range is logged once and stored as the nearest sound value.
  static void RepairStoredLevel();

  void Wake() override;
  void Shown() override;
  void Hidden() override;
  void FrameUpdate() override;
  void ApplicationPaused(bool paused) override;
  void Destroyed() override;

 private:
  engine::Routine FinishRoutine();
  void UpdateClock();
  void CountScore();
  void UpdateLevelBar();
  void ShowScore();

  std::unique_ptr<GamePanelSnapshot> snapshot_;
};
