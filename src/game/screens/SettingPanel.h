#pragma once
#include "game/screens/BasePanel.h"

namespace engine {
class SceneObject;
}
class LicenceList;

// A sound switch and a close button that returns to the panel that opened it.
class SettingPanel : public BasePanel {
 public:
  engine::SceneObject* soundOn = nullptr;  // supplied by the scene
  engine::SceneObject* soundOff = nullptr;
  LicenceList* licences = nullptr;  // the list over the card, when the scene has one

  void OnClose();
  void OnSoundSwitch(bool isOpen);
  // The back key leaves the topmost screen only: an open licences list before the settings.
  void OnBackKeyEvent();

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;

 private:
  void ShowSoundFaces();
};
