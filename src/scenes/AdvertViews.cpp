/*
 * Builds the scene objects that adverts appear in and wires them to the components that run them.
 * The two native builders lay out a card of empty pictures and labels, hide it, and leave pointers
 * to its parts in a component, which can then fill and show them without searching the tree. The
 * banner builder makes only a sizeless holder and ties its visibility to another object. Each
 * builder adds to the panel it is given.
 */
#include "scenes/AdvertViews.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdMobNative.h"
#include "game/ads/NativeAdsMethod.h"
#include "game/ads/NativeUnifiedUI.h"
#include "scenes/ShownUnless.h"
#include "scenes/UiKit.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr engine::Color kBadge = engine::Color::Rgb255(238, 178, 17);
constexpr engine::Color kSoftInk = UiKit::kInk.WithAlpha(0.7f);

// A picture view that stays hidden until an advert gives it a picture.
engine::Image& AdPicture(SceneObject& parent, const char* name, Vec2 pos, Vec2 size) {
  SceneObject& o = UiKit::Node(parent, name, kCentre, pos, size);
  engine::Image& image = UiKit::AddImage(o, "", UiKit::kWhite);
  image.preserveAspect = true;
  o.SetActive(false);
  return image;
}

// Makes an empty label in one of two forms: a single line is centred in height and shrinks to fit
// its box, while wrapping text keeps its font size and runs down from the top left.
engine::Text& LeftLabel(SceneObject& parent, const char* name, float size, engine::Color color,
                        bool bold, Vec2 pos, Vec2 box, bool wraps = false) {
  engine::Text& label = UiKit::Label(parent, name, "", size, color, bold, kCentre, pos, box);
  label.alignment = wraps ? engine::TextAlign::UpperLeft : engine::TextAlign::MiddleLeft;
  label.bestFit = !wraps;
  return label;
}

// The small "Ad" mark every native advert carries, at the start of a line of text.
void AdBadge(SceneObject& card, Vec2 pos) {
  const Vec2 size{44, 26};
  SceneObject& badge = UiKit::Node(card, "adBadge", kCentre, pos, size);
  UiKit::AddImage(badge, "pill", kBadge);
  UiKit::Label(badge, "label", "Ad", 18, UiKit::kInk, true, kCentre, {0, 0}, size);
}

}  // namespace

void AdvertViews::BuildResultNative(SceneObject& passPanel) {
  const Vec2 size{680, 104};
  // Half the height plus a margin of 8: 8 + 104 / 2 = 60.
  SceneObject& panel = UiKit::Node(passPanel, "panel", kBottom, {0, 8 + size.y / 2}, size);
  auto& view = UiKit::Fill(panel, "NativeUnifiedUI").AddComponent<NativeUnifiedUI>();
  SceneObject& card = view.object();
  UiKit::AddImage(card, "panel", UiKit::kPaper);
  // The card's own button, under the rest: the address `UpdateAd` is given.
  SceneObject& tap = UiKit::Fill(card, "CallToAction");
  // Alpha 0 keeps this picture unseen while it gives the button a graphic over the whole card.
  UiKit::AddImage(tap, "", engine::Color{1, 1, 1, 0}, true);
  view.CallToAction = &tap.AddComponent<engine::Button>();
  view.Logo = &AdPicture(card, "Logo", {-290, 0}, {72, 72});
  AdBadge(card, {-222, 20});
  // Positions are box centres, so edges lie half a width away: the heading runs from -62 - 132 =
  // -194 to 70, where the picture begins (140 - 70). Widening either makes them overlap.
  view.Heading = &LeftLabel(card, "Heading", 24, UiKit::kInk, true, {-62, 20}, {264, 34});
  view.Body = &LeftLabel(card, "Body", 17, kSoftInk, false, {-89, -18}, {310, 44}, true);
  view.image = &AdPicture(card, "image", {140, 0}, {140, 80});
  SceneObject& action = UiKit::Node(card, "CallToAction2", kCentre, {276, 0}, {100, 56});
  UiKit::AddImage(action, "button", UiKit::kGreen, true);
  UiKit::Label(action, "label", "OPEN", 24, UiKit::kWhite, true, kCentre, {0, 0}, {84, 40});
  action.SetActive(false);
  view.CallToAction2 = &action;
  panel.SetActive(false);

  // The loader hangs beside the panel, not inside it, so hiding the panel leaves the loader's own
  // object active.
  auto& loader =
      UiKit::Node(passPanel, "AdMobNative", kCentre, {0, 0}, {0, 0}).AddComponent<AdMobNative>();
  loader.panel = &panel;
  loader.icon = &view.Logo->object();
}

void AdvertViews::BuildPauseNative(SceneObject& pausePanel) {
  // The component sits on a filling parent that stays active; only its child `nativeObject` is
  // hidden.
  auto& ads = UiKit::Fill(pausePanel, "NativeAdsMethod").AddComponent<NativeAdsMethod>();
  const Vec2 size{580, 236};
  SceneObject& view =
      UiKit::Node(ads.object(), "nativeObject", kBottom, {0, 20 + size.y / 2}, size);
  SceneObject& card = UiKit::Card(view, "card", {0, 0}, size);
  // This component takes the objects of its parts, where `NativeUnifiedUI` takes mostly the
  // components themselves.
  ads.appIcon = &AdPicture(card, "appIcon", {-238, 72}, {64, 64}).object();
  ads.headlines =
      &LeftLabel(card, "headlines", 26, UiKit::kInk, true, {16, 88}, {412, 36}).object();
  ads.advertiserText =
      &LeftLabel(card, "advertiserText", 19, kSoftInk, false, {42, 56}, {360, 28}).object();
  AdBadge(card, {-174, 56});
  ads.adChoice = &AdPicture(card, "adChoice", {264, 92}, {28, 28}).object();
  ads.bigImage = &AdPicture(card, "bigImage", {-157, -46}, {229, 120}).object();
  ads.bodyText =
      &LeftLabel(card, "bodyText", 19, UiKit::kInk, false, {116, -22}, {300, 56}, true).object();
  SceneObject& action = UiKit::Node(card, "callToAction", kCentre, {116, -80}, {300, 56});
  UiKit::AddImage(action, "button", UiKit::kGreen, true);
  ads.text = &UiKit::Label(action, "text", "", 26, UiKit::kWhite, true, kCentre, {0, 0}, {260, 40})
                  .object();
  ads.callToAction = &action;
  view.SetActive(false);
  ads.nativeObject = &view;
}

void AdvertViews::BuildMenuBanner(SceneObject& menuPanel) {
  SceneObject& banner = UiKit::Node(menuPanel, "AdMobBanner", kCentre, {0, 0}, {0, 0});
  banner.AddComponent<AdMobBanner>();
  // The grid must already be in the menu when this runs: without it no `ShownUnless` is added and
  // nothing here hides the banner.
  if (SceneObject* grid = menuPanel.Find("splaceExit")) {
    auto& slot = menuPanel.AddComponent<ShownUnless>();
    slot.target = &banner;
    slot.cover = grid;
  }
}
