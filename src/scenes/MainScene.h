#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class UIManager;
class GamePanel;

// The "Main" scene, laid out in code on the 720 x 1280 reference canvas: every
// panel with its labels and buttons bound to the operations they call.
class MainScene {
 public:
  static constexpr int kThemeCount = 5;

  static void Build(engine::Scene& scene);

 private:
  MainScene(engine::SceneObject& canvas, UIManager& ui) : canvas_(canvas), ui_(ui) {}

  void BuildBackground();
  void BuildGame();
  void BuildGameHud(GamePanel& panel, engine::SceneObject& root);
  void BuildLevelBar(GamePanel& panel, engine::SceneObject& root);
  void BuildHelps(GamePanel& panel, engine::SceneObject& root);
  void BuildBoard(GamePanel& panel);
  void BuildTop();
  void BuildMenu();
  void BuildExitMenu(engine::SceneObject& menu);
  void BuildPass();
  void BuildPause();
  void BuildSettings();
  void BuildRevive();
  void BuildAdverts(engine::SceneObject& sceneRoot);

  engine::SceneObject& canvas_;
  UIManager& ui_;
  engine::SceneObject* settingObject_ = nullptr;
};
