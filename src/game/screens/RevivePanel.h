#pragma once
#include "game/screens/BasePanel.h"

namespace engine {
class Text;
}

// A ten-second countdown over the game screen that then sends it on to the result panel.
class RevivePanel : public BasePanel {
 public:
  static constexpr float kCountSeconds = 10.0f;

  engine::Text* labCount = nullptr;  // supplied by the scene
  float timCount = kCountSeconds;

  void OnClose(bool isHand);
  void OnBackKeyEvent() { OnClose(true); }

  void Shown() override;
  void Hidden() override;
  void FrameUpdate() override;

 private:
  void ShowCount();
};
