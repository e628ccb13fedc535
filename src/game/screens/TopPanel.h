#pragma once
#include "game/screens/BasePanel.h"

// The top bar with the theme button, which cycles the themes and pins the choice.
class TopPanel : public BasePanel {
 public:
  void OnTheme();
  // What the theme button does once it has its theme: select it, pin it (and the holiday
  // window's choice) and save the profile. The theme picker calls it with the picked one.
  static void PickTheme(int theme);

  // 22 December to 3 January: a choice then also stops the holiday theme.
  static bool InHolidayWindow(int month, int day);
};
