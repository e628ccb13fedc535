#pragma once

namespace engine {
class SceneObject;
}
class SettingPanel;
class StatisticsView;
class ThemePicker;

// The settings card with the player's switches and the screens it opens over itself, and
// the statistics screen the result panel opens too.
class SettingsScreens {
 public:
  static constexpr float kRowHeight = 92;

  // The card's rows and buttons on the settings panel; every screen they open is laid over
  // the panel, hidden.
  static void BuildSettingsCard(SettingPanel& panel, engine::SceneObject& card);
  // The statistics over `parent`, hidden.
  static StatisticsView& BuildStatistics(engine::SceneObject& parent);
  static ThemePicker& BuildThemePicker(engine::SceneObject& parent);
};
