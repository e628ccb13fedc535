/*
 * Loads a test banner through the simulated network and keeps it on a canvas of its own under the
 * persistent root. LoadAd queues a request; a filled answer builds the banner through Show and
 * then raises OnAdLoaded, while an unfilled one only raises the failure event. The scene owns the
 * drawn objects and the view holds just a weak handle, so both Destroy and the destructor go
 * through RemoveFromScreen to take them down.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdClickArea.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/NativeAdContent.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color kBannerPaper = Color::Rgb255(250, 250, 252);
constexpr Color kBannerInk = Color::Rgb255(33, 37, 52);
constexpr Color kBadge = Color::Rgb255(238, 178, 17);

Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 at,
               Vec2 size, float fontSize, bool bold, Color color) {
  SceneObject& o = parent.CreateChild(name);
  o.rect().Place({0, 0.5f}, at, size, {0, 0.5f});
  Text& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.bold = bold;
  label.color = color;
  label.alignment = TextAlign::MiddleLeft;
  label.bestFit = true;
  return label;
}

// A light strip with the test icon, an "Ad" badge and two lines saying what it is.
void BuildBanner(SceneObject& banner, Vec2 size) {
  Image& paper = banner.AddComponent<Image>();
  paper.sprite = "white";
  paper.color = kBannerPaper;
  paper.raycastTarget = true;  // taps on the banner stay on it
  const float h = size.y;
  SceneObject& icon = banner.CreateChild("icon");
  // Every part scales with the height. For a 320 by 50 banner the icon spans 6 to 44, the text
  // starts at 52.5 and is 232.5 wide, ending at 285, and the 28 wide badge begins at 292, so
  // nothing overlaps.
  icon.rect().Place({0, 0.5f}, {h * 0.12f, 0}, {h * 0.76f, h * 0.76f}, {0, 0.5f});
  icon.AddComponent<Image>().sprite = NativeAdContent::TestAdvert().icon.sprite;
  SceneObject& badge = banner.CreateChild("badge");
  badge.rect().Place({1, 1}, {0, 0}, {h * 0.56f, h * 0.32f}, {1, 1});
  Image& badgeImage = badge.AddComponent<Image>();
  badgeImage.sprite = "white";
  badgeImage.color = kBadge;
  // AddLabel aligns text to the left, so the badge overrides that through the returned reference.
  AddLabel(badge, "label", "Ad", {0, 0}, {h * 0.56f, h * 0.32f}, h * 0.24f, true, kBannerInk)
      .alignment = TextAlign::MiddleCenter;
  const float textLeft = h * 1.05f, textWidth = size.x - textLeft - h * 0.7f;
  AddLabel(banner, "title", "Test banner", {textLeft, h * 0.16f}, {textWidth, h * 0.42f}, h * 0.36f,
           true, kBannerInk);
  AddLabel(banner, "network", "Simulated ad network", {textLeft, -h * 0.2f}, {textWidth, h * 0.32f},
           h * 0.26f, false, kBannerInk.WithAlpha(0.7f));
}

}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
  return std::make_shared<BannerView>(std::move(unitId), size, position);
}

BannerView::~BannerView() {
  RemoveFromScreen();
}

void BannerView::LoadAd(const AdRequest&) {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_) return;
  // The weak reference keeps a pending load from holding the banner alive; if the last owner lets
  // go first, the answer is dropped.
  network->RequestLoad([self = weak_from_this()](bool filled, const std::string& message) {
    auto banner = self.lock();
    if (!banner || banner->destroyed_) return;
    if (!filled) {
      banner->OnAdFailedToLoad.Raise(message);
      return;
    }
    // Shown before the event, so a handler already finds the banner through shown() and may
    // destroy it.
    banner->Show();
    banner->OnAdLoaded.Raise();
  });
}

void BannerView::Destroy() {
  destroyed_ = true;
  RemoveFromScreen();
}

void BannerView::RemoveFromScreen() {
  SceneObject* shown = shown_.get();
  // The handle is cleared first, so shown() is null from here on, even when the engine is gone and
  // there is nothing to destroy.
  shown_.reset();
  if (shown && Engine::Exists()) Engine::Get().Destroy(*shown);
}

void BannerView::Show() {
  if (shown_) return;  // a reload keeps the banner where it is
  SceneObject::Ptr root = SceneObject::Create("AdBanner");
  root->AddComponent<Canvas>();
  SceneObject& banner = root->CreateChild("banner");
  const Vec2 size{static_cast<float>(size_.width), static_cast<float>(size_.height)};
  // Used as both anchor and pivot: 1 puts the banner's top edge on the top of the screen, 0 its
  // bottom edge on the bottom.
  const float edge = position_ == AdPosition::Top ? 1.f : 0.f;
  banner.rect().Place({0.5f, edge}, {0, 0}, size, {0.5f, edge});
  BuildBanner(banner, size);
  // Captures a copy of the unit id rather than the view, so the handler does not depend on the
  // view's lifetime.
  banner.AddComponent<AdClickArea>().onClick = [unit = unitId_] {
    Log::Info("Test banner tapped (" + unit + ")");
  };
  SceneObject& persistent = Engine::Get().scenes().persistentRoot();
  SceneObject& added = persistent.AddChild(std::move(root));
  // Under any full-screen advert already showing.
  added.SetSiblingIndex(0);
  shown_ = added.handle();
}

}  // namespace engine
