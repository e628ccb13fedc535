#pragma once
#include "game/screens/BasePanel.h"

// The top bar with the theme button, which cycles the themes and pins the choice.
class TopPanel : public BasePanel {
 public:
  void OnTheme();

  // 22 December to 3 January: a choice then also stops the holiday theme.
  static bool InHolidayWindow(int month, int day);
};
