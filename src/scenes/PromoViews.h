#pragma once
#include <cstdint>

#include "engine/core/Templates.h"

namespace engine {
class SceneObject;
}
class AppInfo;
class SplaceExit;

// The two promotion views of the main scene and the components that fill them
// from the maker's feed: the grid screen the menu opens, and the "More games"
// row of cards on the exit confirmation.
class PromoViews {
 public:
  static constexpr int32_t kCardsToken = 1;  // `tokenId` of the cards
  static constexpr int32_t kGridId = 2;      // `id` of the grid

  // Lays the grid out inside the full-screen object `screen` and puts its
  // `SplaceExit` on a new object under `host`, apart from the screen.
  static SplaceExit& BuildGrid(engine::SceneObject& host, engine::SceneObject& screen);
  // The menu's button that opens the grid, shown once the grid holds a tile; `stillMenu`,
  // the menu's still copy behind the settings, gets a look-alike shown with it.
  static void BuildGridButton(engine::SceneObject& menu, engine::SceneObject& screen,
                              const SplaceExit& grid, engine::SceneObject* stillMenu);
  // A card under the exit prompt `card` with the row of `AppInfo` cards, shown
  // (and the prompt moved up) once the first card is made.
  static AppInfo& BuildCards(engine::SceneObject& host, engine::SceneObject& exitMenu,
                             engine::SceneObject& card);

  static engine::Template CardTemplate();
  static engine::Template WideTileTemplate();
  static engine::Template SmallTileTemplate();
};
