#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// An ON / OFF switch of the settings for one of the player's switches: a tap flips it and
// it shows what is stored.
class SettingSwitch : public engine::Component {
 public:
  std::function<bool()> read;
  std::function<void(bool)> write;
  engine::Image* face = nullptr;
  engine::Text* label = nullptr;

  void Toggle();
  void Shown() override { Apply(); }

 private:
  void Apply();
};

// Lays out the settings' rows from the top down, each only where it means something
// (vibration where the platform can vibrate), so a row left out leaves no gap: the card (and
// its shadow) is as much shorter, still centred, what lies above the rows and below them
// closing in by half of it each.
class SettingRows : public engine::Component {
 public:
  struct Row {
    engine::SceneObject* row = nullptr;
    std::function<bool()> available;  // empty: always
  };
  std::vector<Row> rows;
  float top = 0;  // the first row's centre with every row shown
  float step = 0;
  std::vector<engine::SceneObject*> cards, above, below;

  void Wake() override { Apply(); }
  void FrameUpdate() override { Apply(); }

 private:
  void Apply();
  void CloseUp(float room);

  float closed_ = 0;  // the room the rows left out would take
};
