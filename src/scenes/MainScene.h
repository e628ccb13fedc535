#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class UIManager;
class GamePanel;
class MenuPanel;
class PassPanel;

// The "Main" scene, laid out in code on the 720 x 1280 reference canvas: every
// panel with its labels and buttons bound to the operations they call.
class MainScene {
 public:
  static constexpr int kThemeCount = 5;

  // The scene in steps, each a part of the screens (see SceneSteps).
  static engine::SceneSteps Steps(engine::Scene& scene);

 private:
  MainScene(engine::SceneObject& canvas, UIManager& ui) : canvas_(canvas), ui_(ui) {}

  void BuildBackground();
  void BuildGame();
  void BuildGameHud(GamePanel& panel, engine::SceneObject& root);
  void BuildLevelBar(GamePanel& panel, engine::SceneObject& root);
  // A level number at one end of the bar: `side` -1 for the left end, 1 for the right.
  static engine::Text& LevelBadge(engine::SceneObject& bar, const char* name, const char* field,
                                  engine::Color color, float side);
  static void BuildLevelUpBanner(GamePanel& panel, engine::SceneObject& root);
  static void BuildTutorialLook(GamePanel& panel, engine::SceneObject& root);
  // Cards grow in and the veil darkens as the panel shows.
  static void AddIntro(engine::SceneObject& panel, const char* card);
  void BuildHelps(GamePanel& panel, engine::SceneObject& root);
  void BuildBoard(GamePanel& panel);
  void BuildTop();
  void BuildMenu();
  static void BuildMenuFace(engine::SceneObject& root, MenuPanel* panel,
                            engine::SceneObject* settings);
  void BuildExitMenu(engine::SceneObject& menu);
  void BuildPass();
  static void BuildNewBest(PassPanel& panel, engine::SceneObject& card);
  static void BuildResultStatistics(PassPanel& panel);
  void BuildPause();
  void BuildSettings();
  void BuildRevive();
  void BuildAdverts(engine::SceneObject& sceneRoot);
  void BuildNarration();

  engine::SceneObject& canvas_;
  UIManager& ui_;
  engine::SceneObject* settingObject_ = nullptr;
};
