/*
 * Counts down while shown, then hands over to the result panel. Shown restarts the count,
 * FrameUpdate lowers it by the frame time, and both running out and the back key end in OnClose.
 */
#include "game/screens/RevivePanel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "game/screens/GamePanel.h"
#include "game/screens/TextFormat.h"
#include "game/screens/UIManager.h"

void RevivePanel::Shown() {
  BasePanel::Shown();
  timCount = kCountSeconds;
  ShowCount();
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void RevivePanel::Hidden() {
  BasePanel::Hidden();
  UnsubscribeBackKey();
}

void RevivePanel::FrameUpdate() {
  timCount -= engine::Engine::Get().time().deltaTime();
  if (timCount < 0) {
    if (labCount) labCount->text.clear();
    OnClose(false);
    return;
  }
  ShowCount();
}

void RevivePanel::ShowCount() {
  // Rounds to the nearest second: 9.6 shows 10, 9.4 shows 9, and 0 appears for the last half
  // second.
  if (labCount) labCount->text = TextFormat::N0(std::llround(timCount));
}

void RevivePanel::OnClose(bool isHand) {
  // FrameUpdate calls in again on every frame the count stays below zero, so calls are dropped
  // once isEnd is set.
  if (isEnd) return;
  if (isHand) AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  NextFunction([this] {
    object().SetActive(false);
    if (GamePanel* game = UIManager::selfInstance ? UIManager::selfInstance->gamePanel : nullptr)
      game->ToPassPanel();
  });
}
