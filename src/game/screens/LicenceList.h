#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}
class ListView;

// The licences screen over the settings: one row per library, font and
// generated asset set the game ships, served by a recycling list.
class LicenceList : public engine::Component {
 public:
  struct Row {
    std::string name;
    std::string licence;
  };

  // Supplied by the scene.
  std::vector<Row> rows;
  ListView* listView = nullptr;

  // Shows the list from its first row.
  void Open();
  void Close();
  bool IsOpen() const;

  void Wake() override;
  void Shown() override;
  // It closes with the panel under it, so the settings open without it next time.
  void Hidden() override;

 private:
  void Fill(engine::RectTransform& item, int index);
};
