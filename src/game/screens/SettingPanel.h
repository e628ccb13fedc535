#pragma once
#include "game/screens/BasePanel.h"

namespace engine {
class SceneObject;
}

// A sound switch and a close button that returns to the panel that opened it.
class SettingPanel : public BasePanel {
 public:
  engine::SceneObject* soundOn = nullptr;  // supplied by the scene
  engine::SceneObject* soundOff = nullptr;

  void OnClose();
  void OnSoundSwitch(bool isOpen);
  void OnBackKeyEvent() { OnClose(); }

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;

 private:
  void ShowSoundFaces();
};
