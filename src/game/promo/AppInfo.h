#pragma once
#include "engine/core/Templates.h"
#include "game/promo/PromoFeed.h"

namespace engine {
class RectTransform;
}

// The first three applications of the feed as cards under one parent, whose
// layout the scene sets.
class AppInfo : public PromoFeed {
 public:
  static constexpr int kCards = 3;
  static constexpr float kCardSize = 200;

  // Card template: its own image shows the icon, its own button takes the tap,
  // its first child carries the label. Supplied by the scene.
  engine::Template data1;
  engine::RectTransform* content = nullptr;
  int32_t tokenId = 0;

  // Downloads the icon at `img` onto the card `logo`, then lets a tap open `url`.
  engine::Routine AppImage(std::string img, std::string url, std::string id,
                           engine::SceneObject& logo);

 protected:
  int32_t FeedNumber() const override { return tokenId; }
  const char* FeedName() const override { return "AppInfo"; }
  void PlaceRecords(const std::vector<AppData>& records) override;
};
