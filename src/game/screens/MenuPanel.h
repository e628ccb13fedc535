#pragma once
#include "game/screens/BasePanel.h"

namespace engine {
class SceneObject;
}

// The main menu: start, sound switch, rate, the exit confirmation, and the theme
// choice at each load of the main scene.
class MenuPanel : public BasePanel {
 public:
  static inline const char* const kSoundValueKey = "SoundValue";
  static constexpr int kChristmasTheme = 3;
  static constexpr int kFirstRandomTheme = 2;

  // Supplied by the scene.
  engine::SceneObject* soundOn = nullptr;
  engine::SceneObject* soundOff = nullptr;
  engine::SceneObject* exitMenu = nullptr;
  engine::SceneObject* splaceExit = nullptr;

  void OnStart();
  void OnSoundSwitch(bool isOpen);
  void Rate();
  void YesQuit();
  // Dismisses the exit confirmation without quitting.
  void NoQuit();
  void OnBackKeyEvent() {}

  // The app store's product page of this application.
  static std::string StoreAddress();
  // 22 to 25 December: the days the holiday theme is forced.
  static bool IsChristmasDay(int month, int day);

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;
  void FrameUpdate() override;

 private:
  void ShowSound();
  void ShowSoundFaces();
  void ChooseTheme();
};
