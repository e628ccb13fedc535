#pragma once
#include <string>
#include <vector>

#include "game/screens/OverlayScreen.h"

namespace engine {
class RectTransform;
}
class ListView;

// The licences screen over the settings: one row per library, font and
// generated asset set the game ships, served by a recycling list.
class LicenceList : public OverlayScreen {
 public:
  struct Row {
    std::string name;
    std::string licence;
  };

  // Supplied by the scene.
  std::vector<Row> rows;
  ListView* listView = nullptr;

  void Wake() override;
  // Shows the list from its first row.
  void Shown() override;

 private:
  void Fill(engine::RectTransform& item, int index);
};
