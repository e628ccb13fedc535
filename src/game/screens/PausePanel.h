#pragma once
#include "game/screens/BasePanel.h"

// Opened over the game screen by its pause: resume, restart or back to the menu.
class PausePanel : public BasePanel {
 public:
  void OnResume();
  void OnBack();
  void OnRestart();
  void OnBackKeyEvent() { OnResume(); }

  void Shown() override;
  void Hidden() override;
};
