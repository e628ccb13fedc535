/*
 * Handles the settings card: sound, closing, the back key and replaying the tutorial. Closing
 * returns to UIManager's prePanel, so the card works from whichever panel led to it. The back key
 * peels off one open overlay per press before it closes the card itself.
 */
#include "game/screens/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LicenceList.h"
#include "game/screens/OverlayScreen.h"
#include "game/screens/UIManager.h"

void SettingPanel::FirstFrame() {
  ShowSoundFaces();
}

void SettingPanel::Shown() {
  BasePanel::Shown();
  // The switch may have been flipped on another panel since these faces were set.
  ShowSoundFaces();
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void SettingPanel::Hidden() {
  BasePanel::Hidden();
  UnsubscribeBackKey();
}

void SettingPanel::OnClose() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  BasePanel* back = UIManager::selfInstance ? UIManager::selfInstance->prePanel : nullptr;
  // Without another panel to go to, the settings stay open rather than switching to nothing or to
  // themselves.
  if (!back || back == this) {
    engine::Log::Error("SettingPanel: no panel to return to");
    return;
  }
  NextPanel(&back->object());
}

void SettingPanel::OnBackKeyEvent() {
  for (OverlayScreen* screen : overlays)
    if (screen && screen->IsOpen()) {
      // The first open overlay in list order takes the press; returning here keeps the others and
      // the card open.
      screen->Close();
      return;
    }
  // Covers a licence list that the scene supplied but did not also put in overlays.
  if (licences && licences->IsOpen())
    licences->Close();
  else
    OnClose();
}

void SettingPanel::OnReplayTutorial() {
  if (isEnd) return;
  // Asks only when there is a saved game to lose. With no confirmation screen, or with it already
  // open, the call goes straight on to the replay.
  if (replayConfirm && !replayConfirm->IsOpen() && !GameUser::Instance().lastGames.empty()) {
    replayConfirm->Open();
    return;
  }
  ReplayTutorial();
}

void SettingPanel::ReplayTutorial() {
  if (isEnd) return;
  UIManager* manager = UIManager::selfInstance;
  // Checked before anything is cleared, so the saved game survives when there is no game panel to
  // start the tutorial on.
  if (!manager || !manager->gamePanel) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  GameUser& user = GameUser::Instance();
  user.ClearLastGameData();
  user.guideStep = 0;
  // Saved after both changes, so the emptied board and the reset guide step reach the store
  // together.
  GameUser::Save();
  // As a game that starts from the result: a score of nothing on level 0, no level-up owed.
  GamePanel::WriteLevel(0);
  NextPanel(&manager->gamePanel->object());
  manager->gamePanel->a = manager->gamePanel->b = 0;
}

void SettingPanel::OnSoundSwitch(bool isOpen) {
  if (isEnd) return;
  AudioSystem::SwitchSound(isOpen);
  ShowSoundFaces();
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

void SettingPanel::ShowSoundFaces() {
  const bool on = AudioSystem::isSound;
  if (soundOn) soundOn->SetActive(on);
  if (soundOff) soundOff->SetActive(!on);
}
