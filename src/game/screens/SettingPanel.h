#pragma once
#include <vector>

#include "game/screens/BasePanel.h"

namespace engine {
class SceneObject;
}
class LicenceList;
class OverlayScreen;

// A sound switch and a close button that returns to the panel that opened it; with it the
// player's other switches and the screens laid over it (statistics, themes, licences).
class SettingPanel : public BasePanel {
 public:
  engine::SceneObject* soundOn = nullptr;  // supplied by the scene
  engine::SceneObject* soundOff = nullptr;
  LicenceList* licences = nullptr;  // the list over the card, when the scene has one
  std::vector<OverlayScreen*> overlays;  // every screen over the card, the licences among them
  OverlayScreen* replayConfirm = nullptr;  // asks before a kept board is given up

  void OnClose();
  void OnSoundSwitch(bool isOpen);
  // The back key leaves the topmost screen only: an open screen over the card before the
  // settings.
  void OnBackKeyEvent();
  // Clears the saved game, then starts the tutorial from its first board; a player with a
  // board kept is asked first.
  void OnReplayTutorial();
  void ReplayTutorial();

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;

 private:
  void ShowSoundFaces();
};
