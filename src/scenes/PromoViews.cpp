/*
 * Builds the object trees of the game grid and the exit menu's card row, then hands their content
 * objects and tile templates to SplaceExit and AppInfo. Neither view decides for itself when to
 * appear: a FilledWatch on the surrounding menu reports whether the content is filled, and its
 * callback shows or hides the button or the card. BuildGrid has to come before BuildGridButton,
 * which reads the content pointer that BuildGrid sets.
 */
#include "scenes/PromoViews.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "game/promo/AppInfo.h"
#include "game/promo/SplaceExit.h"
#include "scenes/DragScroll.h"
#include "scenes/FilledWatch.h"
#include "scenes/StackLayout.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr const char* kPlaceholder = "promo_placeholder";
constexpr const char* kCardPlaceholder = "promo_placeholder_card";
constexpr float kGridWidth = 680;
constexpr Vec2 kWideTile{kGridWidth, 200};
// Two small tiles and the gap between them fill the grid's width exactly: 330 + 20 + 330 = 680.
constexpr Vec2 kSmallTile{330, 300};
constexpr float kGap = 20;
constexpr Color kScreenShade = Color::Rgb255(10, 12, 28, 236);
// The exit prompt moves up this far when the card row shows beneath it.
constexpr float kPromptLift = 200;

// Templates are built fresh for each copy: an object tree of the given root.
engine::Template Factory(std::function<void(SceneObject&)> build, std::string name) {
  // The builder and the name are moved into the returned callable, so it depends on nothing from
  // the call that made it and yields a separate tree each time it runs.
  return [build = std::move(build), name = std::move(name)] {
    SceneObject::Ptr root = SceneObject::Create(name);
    build(*root);
    return root;
  };
}

// The icon, the label and the button over the whole tile, in the order the
// grid reads them.
void TileChildren(SceneObject& tile, Vec2 iconAt, float iconSize, Vec2 labelAt, Vec2 labelBox,
                  float fontSize, engine::TextAlign align) {
  SceneObject& icon = UiKit::Node(tile, "icon", kCentre, iconAt, {iconSize, iconSize});
  UiKit::AddImage(icon, kPlaceholder, UiKit::kWhite).preserveAspect = true;
  UiKit::Label(tile, "label", "", fontSize, UiKit::kWhite, true, kCentre, labelAt, labelBox)
      .alignment = align;
  SceneObject& button = UiKit::Fill(tile, "button");
  // With an alpha of 0 the button's image leaves the tile's art visible. The press feedback is
  // therefore given the tile, since the button has nothing of its own to show.
  UiKit::AddImage(button, "", Color{1, 1, 1, 0}, true);
  button.AddComponent<DragScroll>();
  button.AddComponent<engine::Button>();
  UiKit::AddPressFeedback(button, &tile);
}

SceneObject& Slot(SceneObject& content, int number) {
  // Numbers 1, 4 and 7 give wide slots; 2, 3, 5 and 6 give rows for small tiles.
  const bool wide = (number - 1) % 3 == 0;  // each group: one wide slot, then two of small tiles
  SceneObject& slot = UiKit::Node(content, std::to_string(number), kCentre, {0, 0},
                                  wide ? kWideTile : Vec2{kGridWidth, kSmallTile.y});
  if (!wide) {
    auto& row = slot.AddComponent<StackLayout>();
    row.axis = StackLayout::Axis::Row;
    row.spacing = kGap;
  }
  // Slots start hidden, so one that receives no tile does not show.
  slot.SetActive(false);
  return slot;
}

}  // namespace

engine::Template PromoViews::WideTileTemplate() {
  return Factory(
      [](SceneObject& tile) {
        tile.rect().Place(kCentre, {0, 0}, kWideTile);
        UiKit::AddImage(tile, "promo_wide", UiKit::kWhite);
        // The icon's centre lies at -340 + 110 = -230, so it spans -305 to -155. The label spans
        // -120 to 300, which leaves 35 between them.
        TileChildren(tile, {-kWideTile.x / 2 + 110, 0}, 150, {90, 0}, {420, 90}, 46,
                     engine::TextAlign::MiddleLeft);
      },
      "Banner");
}

engine::Template PromoViews::SmallTileTemplate() {
  return Factory(
      [](SceneObject& tile) {
        tile.rect().Place(kCentre, {0, 0}, kSmallTile);
        UiKit::AddImage(tile, "promo_tile0", UiKit::kWhite);
        TileChildren(tile, {0, 36}, 156, {0, -100}, {296, 60}, 34, engine::TextAlign::MiddleCenter);
      },
      "Banner1");
}

engine::Template PromoViews::CardTemplate() {
  return Factory(
      [](SceneObject& card) {
        card.rect().Place(kCentre, {0, 0}, {AppInfo::kCardSize, AppInfo::kCardSize});
        UiKit::AddImage(card, kCardPlaceholder, UiKit::kWhite, true).preserveAspect = true;
        card.AddComponent<engine::Button>();  // armed once the icon arrives
        UiKit::AddPressFeedback(card);
        UiKit::Label(card, "label", "", 30, UiKit::kInk, true, kCentre, {0, -130}, {220, 44});
      },
      "data1");
}

SplaceExit& PromoViews::BuildGrid(SceneObject& host, SceneObject& screen) {
  SceneObject& shade = UiKit::Fill(screen, "veil");
  shade.AddComponent<engine::ScreenFill>();
  UiKit::AddImage(shade, "", kScreenShade, true);
  UiKit::Label(screen, "title", "MORE GAMES", 56, UiKit::kWhite, true, kTop, {0, -76}, {460, 80});
  UiKit::RoundButton(screen, "close", "icon_close", UiKit::kGlass, {1, 1}, {-72, -72}, 92,
                     [&screen] {
                       AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
                       screen.SetActive(false);
                     });
  SceneObject& scroll = screen.CreateChild("scroll");
  // The arguments run left, bottom, right, top. The sides get (720 - 680) / 2 = 20 each, which
  // gives the grid its width on a 720-wide layout, and the 150 at the top keeps the list clear of
  // the title.
  scroll.rect().Stretch((720 - kGridWidth) / 2, 24, (720 - kGridWidth) / 2, 150);
  SceneObject& viewport = UiKit::Fill(scroll, "viewport");
  viewport.AddComponent<engine::RectMask>();
  UiKit::AddImage(viewport, "", Color{1, 1, 1, 0}, true);
  SceneObject& content = viewport.CreateChild("content");
  content.rect().Place(kTop, {0, 0}, {kGridWidth, 0}, kTop);
  auto& column = content.AddComponent<StackLayout>();
  column.spacing = kGap;
  column.padding = 6;
  column.fitLength = true;
  // Slots are numbered from 1, and the number is also the object's name, so both ends of this
  // range matter.
  for (int number = 1; number <= SplaceExit::kSlots; ++number) Slot(content, number);
  auto& view = scroll.AddComponent<engine::ScrollRect>();
  view.content = &content.rect();
  view.viewport = &viewport.rect();

  // The component lives under the host, so the close button, which deactivates the screen, does
  // not deactivate the object that carries it.
  auto& grid = host.CreateChild("SplaceExit").AddComponent<SplaceExit>();
  grid.Banner = WideTileTemplate();
  grid.Banner1 = SmallTileTemplate();
  grid.bannerSpite = {"promo_tile0", "promo_tile1", "promo_tile2", "promo_tile3"};
  grid.logo = kPlaceholder;
  grid.content = &content.rect();
  grid.id = kGridId;
  return grid;
}

void PromoViews::BuildGridButton(SceneObject& menu, SceneObject& screen, const SplaceExit& grid,
                                 SceneObject* stillMenu) {
  // Both menus use this one builder, so the still copy's pill matches the real one in place and
  // look. Each starts hidden until the watch reports a filled grid.
  const auto pill = [](SceneObject& parent, const std::string& name, std::function<void()> tap) {
    SceneObject& button = UiKit::PillButton(parent, name, "MORE GAMES", "icon_more", UiKit::kGreen,
                                            kCentre, {0, -505}, {400, 100}, std::move(tap));
    button.SetActive(false);
    return &button;
  };
  SceneObject* open = pill(menu, "moreGames", [&screen] {
    AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
    screen.SetActive(true);
  });
  // Taking the screen's own index only orders the two if the screen is a child of the same menu.
  open->SetSiblingIndex(screen.siblingIndex());  // beneath the grid screen it opens
  // The copy is for show, so its tap does nothing.
  SceneObject* still = stillMenu ? pill(*stillMenu, "stillmoreGames", [] {}) : nullptr;
  // The watch sits on the menu because the button it controls starts inactive.
  auto& watch = menu.AddComponent<FilledWatch>();
  watch.watched = &grid.content->object();
  // The pointers are captured by value, as the locals are gone by the time this runs. The buttons
  // themselves must outlive the watch.
  watch.onChange = [open, still](bool filled) {
    open->SetActive(filled);
    if (still) still->SetActive(filled);
  };
}

AppInfo& PromoViews::BuildCards(SceneObject& host, SceneObject& exitMenu, SceneObject& card) {
  SceneObject& more = UiKit::Card(exitMenu, "moreGamesCard", {0, -250}, {600, 330});
  SceneObject* shadow = exitMenu.Find("moreGamesCardShadow");
  UiKit::Label(more, "caption", "More games", 34, UiKit::kInk.WithAlpha(0.75f), true, kTop,
               {0, -44}, {500, 48});
  SceneObject& content = UiKit::Node(more, "content", kCentre, {0, 8}, {560, 200});
  // The row is laid out at 560 by 200 and drawn at 448 by 160.
  content.rect().SetUniformScale(0.8f);
  auto& row = content.AddComponent<StackLayout>();
  row.axis = StackLayout::Axis::Row;
  row.spacing = 40;

  SceneObject* prompt = &card;
  SceneObject* promptShadow = exitMenu.Find(card.name() + "Shadow");
  // Sets heights outright instead of adding to them, so repeated reports do not pile up. The
  // prompt goes to 200 or 0 and its shadow stays 10 lower, at 190 or -10. This takes for granted
  // that the prompt rests at height 0.
  auto show = [&more, shadow, prompt, promptShadow](bool filled) {
    more.SetActive(filled);
    if (shadow) shadow->SetActive(filled);
    const float y = filled ? kPromptLift : 0;
    prompt->rect().anchoredPosition.y = y;
    if (promptShadow) promptShadow->rect().anchoredPosition.y = y - 10;
  };
  // Puts the menu into its empty state now, without waiting for the watch's first report.
  show(false);
  auto& watch = exitMenu.AddComponent<FilledWatch>();
  watch.watched = &content;
  watch.onChange = show;

  auto& cards = host.CreateChild("AppInfo").AddComponent<AppInfo>();
  cards.data1 = CardTemplate();
  cards.content = &content.rect();
  cards.logo = kCardPlaceholder;
  cards.tokenId = kCardsToken;
  return cards;
}
