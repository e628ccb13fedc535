#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Weak.h"

namespace engine {
class SceneObject;
}

// Base of every panel: the busy flag and the three ways of leaving a panel.
// A request made while the panel is busy is dropped.
class BasePanel : public engine::Component {
 public:
  using Function = std::function<void()>;

  static constexpr float outBtnWaitTime = 0.16f;

  bool isEnd = false;
  // Optional transition overlay, switched on whenever the panel is shown.
  engine::Weak<engine::SceneObject> switchAnim;
  engine::Weak<engine::SceneObject> nextGO;
  std::string nextScene;
  Function nextFunction;
  int PANEL_IN = 0;
  int PANEL_OUT = 1;

  // Hides this panel and shows `nextGO` in the same frame.
  void NextPanel(engine::SceneObject* nextGO);
  // Loads another scene, after the overlay when there is one.
  void NextScene(const std::string& nextScene);
  // Runs an action, after the overlay when there is one.
  void NextFunction(Function nextFunction);

  void Shown() override;
  void Hidden() override;

 protected:
  // Back-key subscription of a visible panel; the handler runs in subscription order.
  void SubscribeBackKey(std::function<void()> handler);
  void UnsubscribeBackKey();

 private:
  engine::Routine SceneTransition();
  engine::Routine FunctionTransition();

  engine::RoutineId sceneRoutine_ = 0;
  engine::RoutineId functionRoutine_ = 0;
  engine::Event<>::Handle backKeyHandle_ = 0;
};
