/*
 * Builds the licence screen as a tree of scene objects: a veil, and on it a card with a title, a
 * scrolling list and a close button. BuildRow makes a row with blank labels and serves both as the
 * list's first child and as its factory for others, while the texts go to the LicenceList as rows.
 * The caller gets that component back, with its root still switched off.
 */
#include "scenes/LicenceScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/screens/LicenceList.h"
#include "game/screens/ListView.h"
#include "scenes/UiKit.h"

using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr float kListWidth = 580;

// Everything the program is built from and ships, with its licence.
std::vector<LicenceList::Row> ShippedParts() {
  // Kept by hand: a library, font or other part that is added or dropped needs its row changed
  // here too.
  return {
      {"SDL2", "zlib License"},
      {"SDL2_image", "zlib License"},
      {"SDL2_mixer", "zlib License"},
      {"SDL2_ttf", "zlib License"},
      {"FreeType", "FreeType License"},
      {"HarfBuzz", "MIT License"},
      {"libpng", "libpng License"},
      {"libjpeg-turbo", "IJG License, BSD-3-Clause"},
      {"libtiff", "libtiff License"},
      {"libwebp", "BSD-3-Clause"},
      {"zlib", "zlib License"},
      {"libdeflate", "MIT License"},
      {"libogg", "BSD-3-Clause"},
      {"libvorbis", "BSD-3-Clause"},
      {"Opus and opusfile", "BSD-3-Clause"},
      {"FLAC", "BSD-3-Clause"},
      {"mpg123", "LGPL-2.1"},
      {"FluidSynth", "LGPL-2.1-or-later"},
      {"libsndfile", "LGPL-2.1-or-later"},
      {"libmodplug", "Public domain"},
      {"libcurl", "curl License"},
      {"OpenSSL", "Apache License 2.0"},
      {"SQLite", "Public domain"},
      {"nlohmann/json", "MIT License"},
      {"Zstandard", "BSD-3-Clause"},
      {"Brotli", "MIT License"},
      {"GNU C Library", "LGPL-2.1-or-later"},
      {"GCC runtime (libstdc++)", "GPL-3.0 with GCC Runtime Exception"},
      {"Comfortaa font", "SIL Open Font License 1.1"},
      {"DejaVu Sans fonts", "Bitstream Vera Fonts License"},
      {"HexDots pictures (made at build)", "HexDots, the game's own"},
      {"HexDots sounds (made at build)", "HexDots, the game's own"},
  };
}

// One row: a light stripe, the part's name on the left, its licence on the right.
SceneObject::Ptr BuildRow() {
  SceneObject::Ptr row = SceneObject::Create("child");
  row->rect().Place(kTop, {0, 0}, {kListWidth, LicenceScreen::kRowHeight}, kTop);
  SceneObject& stripe = UiKit::Fill(*row, "stripe");
  UiKit::AddImage(stripe, "", UiKit::kInk.WithAlpha(0.06f));
  // The name's box sits 16 above the row's centre and the licence's 22 below it. Both are 540 wide
  // in a row of 580, which leaves 20 clear at each side.
  UiKit::Label(*row, "name", " ", 30, UiKit::kInk, true, kCentre, {0, 16}, {540, 44}).alignment =
      engine::TextAlign::MiddleLeft;
  UiKit::Label(*row, "licence", " ", 24, UiKit::kInk.WithAlpha(0.7f), false, kCentre, {0, -22},
               {540, 34})
      .alignment = engine::TextAlign::MiddleLeft;
  return row;
}

ListView& BuildList(SceneObject& card) {
  SceneObject& view = UiKit::Node(card, "ListView", kCentre, {0, 0}, {kListWidth, 816});
  UiKit::AddImage(view, "", UiKit::kInk.WithAlpha(0.03f), true);  // takes the drags
  // Clips the rows to the view, so those scrolled past its edges do not show over the title or the
  // button.
  view.AddComponent<engine::RectMask>();
  SceneObject& content = UiKit::Node(view, "content", kTop, {0, 0}, {kListWidth, 0});
  // Starts with no height; with the pivot at the top, any height it is given extends downwards and
  // the first row stays at the top.
  content.rect().pivot = kTop;
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = &content.rect();
  auto& list = view.AddComponent<ListView>();
  list.childFactory = BuildRow;
  // Made by the same function as the factory's rows, so a change to BuildRow reaches them all.
  list.child = &content.AddChild(BuildRow());
  return list;
}
}  // namespace

LicenceList& LicenceScreen::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "LicenceList");
  UiKit::Veil(root);
  auto& licences = root.AddComponent<LicenceList>();
  licences.rows = ShippedParts();
  SceneObject& card = UiKit::Card(root, "card", {0, 0}, {640, 1100});
  UiKit::Label(card, "title", "LICENCES", 56, UiKit::kInk, true, kCentre, {0, 480}, {560, 80});
  licences.listView = &BuildList(card);
  // The captured component belongs to the root that also holds this button, so the reference lasts
  // as long as the button can be pressed.
  UiKit::PillButton(card, "Close", "CLOSE", "icon_close", UiKit::kBlue, kCentre, {0, -472},
                    {400, 104}, [&licences] { licences.Close(); });
  // Starts hidden, so whoever opens the screen has to activate the root.
  root.SetActive(false);
  return licences;
}
