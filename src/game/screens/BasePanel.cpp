/*
 * Carries out a panel's exit to another panel, a scene or an action, one at a time. Each request
 * sets `isEnd`, which turns further requests away until Shown or Hidden clears it. With an
 * overlay, scene and action exits run as a routine that waits, hides the overlay and finishes at
 * the end of the frame; otherwise they happen at once. The back-key subscription is kept here for
 * derived panels to open and close.
 */
#include "game/screens/BasePanel.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdmobManager1.h"
#include "game/loading/LoadingPanel.h"
#include "game/screens/KeyBoardListener.h"
#include "game/screens/PassPanel.h"
#include "game/screens/UIManager.h"

void BasePanel::NextPanel(engine::SceneObject* target) {
  if (isEnd) return;
  if (!target) {
    // Hiding this panel with nothing to show would leave a blank screen.
    engine::Log::Error("BasePanel: " + object().name() + " was asked to switch to no panel");
    return;
  }
  nextGO = target->handle();
  isEnd = true;
  UIManager* manager = UIManager::selfInstance;
  if (manager) manager->prePanel = this;
  object().SetActive(false);
  target->SetActive(true);
  // Checked after the switch, so the advert comes up when the pass panel is really visible,
  // whether it was the target or already open.
  if (manager && manager->passPanel && manager->passPanel->object().activeInHierarchy()) {
    if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
  }
}

void BasePanel::NextScene(const std::string& scene) {
  if (isEnd) return;
  nextScene = scene;
  isEnd = true;
  if (!switchAnim) {
    LoadingPanel::NextScene(nextScene);
    return;
  }
  // A transition left over from an earlier showing would otherwise load a scene as well.
  if (sceneRoutine_) StopRoutine(sceneRoutine_);
  sceneRoutine_ = StartRoutine(SceneTransition());
}

void BasePanel::NextFunction(Function action) {
  if (isEnd) return;
  nextFunction = std::move(action);
  isEnd = true;
  if (!switchAnim) {
    // A copy, so an action that reopens this panel cannot replace what is running.
    Function run = nextFunction;
    if (run) run();
    return;
  }
  if (functionRoutine_) StopRoutine(functionRoutine_);
  functionRoutine_ = StartRoutine(FunctionTransition());
}

engine::Routine BasePanel::SceneTransition() {
  co_await engine::WaitSeconds{outBtnWaitTime};
  if (auto* overlay = switchAnim.get()) overlay->SetActive(false);
  co_await engine::EndOfFrame{};
  LoadingPanel::NextScene(nextScene);
}

engine::Routine BasePanel::FunctionTransition() {
  co_await engine::WaitSeconds{outBtnWaitTime};
  if (auto* overlay = switchAnim.get()) overlay->SetActive(false);
  co_await engine::EndOfFrame{};
  // Moved out and cleared before the call, so an action that requests another one stores it
  // without destroying the function still running.
  Function run = std::move(nextFunction);
  nextFunction = nullptr;
  if (run) run();
}

void BasePanel::Shown() {
  isEnd = false;
  if (auto* overlay = switchAnim.get()) overlay->SetActive(true);
}

void BasePanel::Hidden() {
  isEnd = false;
}

void BasePanel::SubscribeBackKey(std::function<void()> handler) {
  UIManager* manager = UIManager::selfInstance;
  if (!manager || !manager->kbl) return;
  // Dropping the old handle first keeps one subscription per panel; otherwise one key press would
  // run the handler twice and the first handle would be lost.
  UnsubscribeBackKey();
  backKeyHandle_ = manager->kbl->onBackKeyEvent.Subscribe(std::move(handler));
}

void BasePanel::UnsubscribeBackKey() {
  if (!backKeyHandle_) return;
  UIManager* manager = UIManager::selfInstance;
  if (manager && manager->kbl) manager->kbl->onBackKeyEvent.Unsubscribe(backKeyHandle_);
  // Zero means not subscribed. It is reset even when the manager is gone, so a later call does
  // nothing.
  backKeyHandle_ = 0;
}
