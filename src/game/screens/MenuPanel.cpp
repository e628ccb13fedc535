/*
 * Runs the main menu. On its first frame it stores and shows the sound state and settles the
 * theme; later, button handlers switch panels, flip the sound or open the store page. The back key
 * is polled in FrameUpdate, which drives the exit confirmation, while the subscribed
 * OnBackKeyEvent does nothing.
 */
#include "game/screens/MenuPanel.h"

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdmobManager1.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/data/Storage.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"

std::string MenuPanel::StoreAddress() {
  return std::string(build::kStoreBase) + "/store/apps/details?id=" + engine::Platform::PackageId();
}

bool MenuPanel::IsChristmasDay(int month, int day) {
  return month == 12 && day >= 22 && day <= 25;
}

void MenuPanel::FirstFrame() {
  ShowSound();
  ChooseTheme();
}

// Later steps override earlier ones. A player with a best record of at least 1 and no pinned theme
// gets a random one; then, on the holiday dates, theme 3 replaces even a pinned theme unless
// forceChristmas is set. The result goes into the profile object but is not saved here.
void MenuPanel::ChooseTheme() {
  BkgPanel* bkg = UIManager::selfInstance ? UIManager::selfInstance->bkgPanel : nullptr;
  GameUser& user = GameUser::Instance();
  if (!user.forceTheme && user.bestRecord >= 1 && bkg) {
    UIManager::UpdateRandomState(-1);
    user.nowTheme = engine::Engine::Get().random().Range(kFirstRandomTheme, bkg->themeCount);
  }
  const engine::DateTime today = engine::Engine::Get().clock().Now();
  // Despite its name, forceChristmas being true keeps the holiday theme away; TopPanel::PickTheme
  // sets it when the player chooses during the season.
  if (!user.forceChristmas && IsChristmasDay(today.month(), today.day()))
    user.nowTheme = kChristmasTheme;
  if (bkg) bkg->SelectTheme(user.nowTheme);
}

void MenuPanel::Shown() {
  BasePanel::Shown();
  // The switch may have been flipped on another panel since the menu last showed.
  ShowSoundFaces();
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void MenuPanel::Hidden() {
  BasePanel::Hidden();
  UnsubscribeBackKey();
}

void MenuPanel::FrameUpdate() {
  if (!engine::Engine::Get().input().backKeyDown()) return;
  // An open splaceExit takes the press for itself, so the same press does not also bring up the
  // exit confirmation.
  if (splaceExit && splaceExit->activeSelf()) {
    splaceExit->SetActive(false);
    return;
  }
  if (exitMenu && !exitMenu->activeSelf()) exitMenu->SetActive(true);
}

void MenuPanel::OnStart() {
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  UIManager* manager = UIManager::selfInstance;
  if (manager && manager->gamePanel) NextPanel(&manager->gamePanel->object());
  if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
}

void MenuPanel::OnSoundSwitch(bool isOpen) {
  if (isEnd) return;
  AudioSystem::SwitchSound(isOpen);
  ShowSound();
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

void MenuPanel::ShowSound() {
  // The stored value is inverted: 0 means sound on, 1 means sound off.
  Storage::Prefs().SetInt(kSoundValueKey, AudioSystem::isSound ? 0 : 1);
  ShowSoundFaces();
}

void MenuPanel::ShowSoundFaces() {
  const bool on = AudioSystem::isSound;
  if (soundOn) soundOn->SetActive(on);
  if (soundOff) soundOff->SetActive(!on);
}

void MenuPanel::Rate() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  engine::Platform::OpenUrl(StoreAddress());
}

void MenuPanel::YesQuit() {
  engine::Engine::Get().Quit();
}

void MenuPanel::NoQuit() {
  if (exitMenu) exitMenu->SetActive(false);
}
