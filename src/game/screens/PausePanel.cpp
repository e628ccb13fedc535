/*
 * Offers three ways out of a paused game, each ignored while isEnd is set. Resume and restart
 * deactivate this panel directly and then call the game panel; going back closes the game and
 * switches to the menu through NextPanel.
 */
#include "game/screens/PausePanel.h"

#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/UIManager.h"

namespace {
GamePanel* Game() {
  return UIManager::selfInstance ? UIManager::selfInstance->gamePanel : nullptr;
}
}  // namespace

void PausePanel::Shown() {
  BasePanel::Shown();
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void PausePanel::Hidden() {
  BasePanel::Hidden();
  UnsubscribeBackKey();
}

void PausePanel::OnResume() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  PANEL_IN = 0;
  PANEL_OUT = 1;
  // Bypasses NextPanel, which is what records a panel in the manager's prePanel.
  object().SetActive(false);
  if (GamePanel* game = Game()) game->OnResume();
}

void PausePanel::OnBack() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  PANEL_IN = 0;
  PANEL_OUT = 3;
  if (GamePanel* game = Game()) game->OnClose();
  UIManager* manager = UIManager::selfInstance;
  if (manager && manager->menuPanel) NextPanel(&manager->menuPanel->object());
}

void PausePanel::OnRestart() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  PANEL_IN = 0;
  PANEL_OUT = 1;
  object().SetActive(false);
  GamePanel* game = Game();
  if (!game) return;
  game->OnRestart();
  // These resets follow OnRestart, so they hold whatever it leaves in the fields.
  game->a = 0;
  game->b = 0;
  GamePanel::WriteLevel(0);
}
