/*
 * Closes back to the panel recorded in the manager's prePanel, so it works the same from whichever
 * screen opened it. The sound switch changes the shared AudioSystem state first and then redraws
 * both faces from it.
 */
#include "game/screens/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "game/screens/LicenceList.h"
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
  // With no earlier panel, or with this one recorded as the last to leave, there is nowhere to go,
  // so the settings stay open.
  if (!back || back == this) {
    engine::Log::Error("SettingPanel: no panel to return to");
    return;
  }
  NextPanel(&back->object());
}

void SettingPanel::OnBackKeyEvent() {
  if (licences && licences->IsOpen())
    licences->Close();
  else
    OnClose();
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
