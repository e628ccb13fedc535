#pragma once
#include <optional>

#include "engine/core/Templates.h"
#include "game/promo/PromoFeed.h"

namespace engine {
class RectTransform;
}

// The feed from its fourth record on, in a fixed grid of slots named "1" to
// "31": one wide banner, then four small tiles two to a slot, over and over.
class SplaceExit : public PromoFeed {
 public:
  static constexpr int kFirstRecord = 3;
  static constexpr int kSlots = 31;

  // Where a tile of a running number goes.
  struct Slot {
    int number = 0;      // the slot's name
    bool wide = false;   // a wide banner, else a small tile
    int background = 0;  // entry of `bannerSpite` for a small tile
  };
  // The slot of the tile numbered `count`; none past the last slot.
  static std::optional<Slot> SlotFor(int count);

  engine::Template Banner;   // wide banner
  engine::Template Banner1;  // small tile
  // Backgrounds of the four small tiles of each group. Supplied by the scene.
  std::vector<std::string> bannerSpite;
  engine::RectTransform* content = nullptr;
  int32_t id = 0;
  // Running tile number, raised before each tile: the record at index 3 gets 5.
  int32_t count = 4;

  // Downloads the icon at `img` onto the tile's child 0, then lets its child 2 open `url`.
  engine::Routine AppImage(std::string img, std::string url, engine::SceneObject& logo);

 protected:
  int32_t FeedNumber() const override { return id; }
  const char* FeedName() const override { return "SplaceExit"; }
  void PlaceRecords(const std::vector<AppData>& records) override;

 private:
  engine::SceneObject* SlotObject(int number) const;
  // False when the template cannot make a tile, so the rest is not tried either.
  bool PlaceTile(const AppData& app, const Slot& slot, engine::SceneObject& slotObject);
};
