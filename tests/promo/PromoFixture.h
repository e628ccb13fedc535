/*
 * Builds promotion feeds and reads back what the cards and the grid made of them, so tests can
 * compare plain lists of names, slots and sprites. Feed() makes the JSON, a test hands it to the
 * components from Cards() and Grid(), and the other helpers walk the resulting scene objects. They
 * rely on the child order of cards and tiles, so a change to that layout has to be followed here.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/promo/AppInfo.h"
#include "game/promo/SplaceExit.h"
#include "screens/ScreenFixture.h"

// The "Main" scene with its two promotion components, and feeds to give them.
class PromoFixture : public ScreenFixture {
 protected:
  // A feed of `records` applications named "App 0", "App 1", ...
  static nlohmann::json Feed(int records, const std::string& iconBase = "https://127.0.0.1:1") {
    nlohmann::json feed;
    feed["data"] = nlohmann::json::array();
    for (int i = 0; i < records; ++i) {
      const std::string n = std::to_string(i);
      feed["data"].push_back({{"app_id", n},
                              {"application_name", "App " + n},
                              {"application_link", "https://apps.example/" + n},
                              {"icon_link", iconBase + "/icons/" + n + ".png"},
                              {"desc", "Game " + n}});
    }
    return feed;
  }

  AppInfo& Cards() { return *Get("AppInfo").GetComponent<AppInfo>(); }
  SplaceExit& Grid() { return *Get("SplaceExit").GetComponent<SplaceExit>(); }

  // An object without a Text gives an empty name, so a list of names keeps one entry for each card
  // or tile.
  static std::string LabelOf(const engine::SceneObject& o) {
    auto* text = o.GetComponent<engine::Text>();
    return text ? text->text : "";
  }
  // The names on the cards, in order.
  std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    // A card carries its name on child 0, a tile on child 1.
    for (const auto& card : Cards().content->object().children())
      names.push_back(LabelOf(*card->child(0)));
    return names;
  }
  // Slots are found by name, counted from 1. The result is dereferenced at once, so the number
  // must belong to an existing slot.
  engine::SceneObject& Slot(int number) {
    return *Grid().content->object().Find(std::to_string(number));
  }
  std::vector<std::string> TileNames(int number) {
    std::vector<std::string> names;
    for (const auto& tile : Slot(number).children()) names.push_back(LabelOf(*tile->child(1)));
    return names;
  }
  std::vector<int> ActiveSlots() {
    std::vector<int> active;
    // Reads the slot's own flag, so filled slots are listed even before the promotion screen is
    // opened.
    for (int n = 1; n <= SplaceExit::kSlots; ++n)
      if (Slot(n).activeSelf()) active.push_back(n);
    return active;
  }
  static std::string SpriteOf(const engine::SceneObject& o) {
    return o.GetComponent<engine::Image>()->sprite;
  }
};
