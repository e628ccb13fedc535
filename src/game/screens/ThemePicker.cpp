/*
 * Applies a picked theme through TopPanel and moves the mark to it. The marks are indexed by theme
 * number and follow the profile's nowTheme, so Pick must change the theme before marking.
 */
#include "game/screens/ThemePicker.h"

#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/screens/TopPanel.h"

const std::vector<std::string>& ThemePicker::Names() {
  // Order matters: SNOWY NIGHT stands at index 3, the value of MenuPanel::kChristmasTheme.
  static const std::vector<std::string> names = {"NIGHT LIGHTS", "HONEYCOMB", "SUNSET HILLS",
                                                 "SNOWY NIGHT", "SOFT BEAMS"};
  return names;
}

void ThemePicker::Shown() {
  MarkChosen();
}

void ThemePicker::Pick(int theme) {
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  TopPanel::PickTheme(theme);
  MarkChosen();
}

void ThemePicker::MarkChosen() {
  const int now = GameUser::Instance().nowTheme;
  for (size_t i = 0; i < chosenMarks.size(); ++i)
    if (chosenMarks[i]) chosenMarks[i]->SetActive(static_cast<int>(i) == now);
}
