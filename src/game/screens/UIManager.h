#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
}
class BasePanel;
class MenuPanel;
class GamePanel;
class PausePanel;
class PassPanel;
class BkgPanel;
class TopPanel;
class SettingPanel;
class RevivePanel;
class KeyBoardListener;

// The screen manager: holds the main scene's panels, runs the one-time start-up
// when it wakes and re-seeds the engine's generator every five seconds.
class UIManager : public engine::Component {
 public:
  static constexpr float kReseedSeconds = 5.0f;

  // The live manager; cleared when it goes.
  static inline UIManager* selfInstance = nullptr;

  // Supplied by the scene.
  engine::Canvas* canvas = nullptr;
  MenuPanel* menuPanel = nullptr;
  GamePanel* gamePanel = nullptr;
  PausePanel* pausePanel = nullptr;
  PassPanel* passPanel = nullptr;
  BkgPanel* bkgPanel = nullptr;
  TopPanel* topPanel = nullptr;
  KeyBoardListener* kbl = nullptr;
  // Not read by the flow itself; kept so scripts and tests reach every panel.
  SettingPanel* settingPanel = nullptr;
  RevivePanel* revivePanel = nullptr;

  // The panel that most recently left through NextPanel; empty until the first switch.
  BasePanel* prePanel = nullptr;
  float resetRandomTim = 0;

  // Seeds the engine's generator; -1 asks for a fresh, time-derived seed.
  static void UpdateRandomState(int32_t seed);
  // The seed that -1 stands for: |GUID hash| + (local ticks mod 1,000,000) / 100.
  static int32_t FreshSeed();

  ~UIManager() override;
  void Wake() override;
  void FrameUpdate() override;
  void Destroyed() override;
};
