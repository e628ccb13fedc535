#pragma once

namespace engine {
class SceneObject;
}
class LicenceList;

// The licences screen, hidden, over `parent` (the settings panel): a card
// with a recycling list of what the game ships and under which licence.
class LicenceScreen {
 public:
  static constexpr float kRowHeight = 96;

  static LicenceList& Build(engine::SceneObject& parent);
};
