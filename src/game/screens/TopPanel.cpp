/*
 * Changes the theme and records that the player chose it. OnTheme works out the next theme and
 * passes it to PickTheme, whose flags MenuPanel::ChooseTheme later reads.
 */
#include "game/screens/TopPanel.h"

#include "engine/Engine.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/UIManager.h"

bool TopPanel::InHolidayWindow(int month, int day) {
  return (month == 12 && day > 21) || (month == 1 && day <= 3);
}

void TopPanel::OnTheme() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  const BkgPanel* bkg = UIManager::selfInstance ? UIManager::selfInstance->bkgPanel : nullptr;
  const int themeCount = bkg ? bkg->themeCount : 0;
  const int now = GameUser::Instance().nowTheme;
  // Wraps to the first theme: with five themes, 3 leads to 4 and 4 to 0. Without a background
  // panel the count is 0, so the result is 0.
  PickTheme(now + 1 >= themeCount ? 0 : now + 1);
}

void TopPanel::PickTheme(int theme) {
  BkgPanel* bkg = UIManager::selfInstance ? UIManager::selfInstance->bkgPanel : nullptr;
  GameUser& user = GameUser::Instance();
  user.nowTheme = theme;
  if (bkg) bkg->SelectTheme(user.nowTheme);
  const engine::DateTime today = engine::Engine::Get().clock().Now();
  // Outside the window the flag is left alone, so a theme picked in June still gives way to the
  // holiday theme in December.
  if (!user.forceChristmas && InHolidayWindow(today.month(), today.day()))
    user.forceChristmas = true;
  user.forceTheme = true;
  GameUser::Save();
}
