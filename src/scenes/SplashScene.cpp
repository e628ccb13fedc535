/*
 * Lays out the splash screen: background, logo and product name, with a Loading component that is
 * given the bar's image and the timings. Objects are added from back to front, and Loading is made
 * before the bar and the rate button because both need it.
 */
#include "scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobManager1.h"
#include "game/loading/Loading.h"
#include "game/screens/RotateZ.h"
#include "scenes/CoverFit.h"
#include "scenes/UiKit.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

void BuildFillBar(SceneObject& parent, Loading& loading) {
  SceneObject& track = UiKit::Node(parent, "track", kCentre, {0, -170}, {440, 28});
  UiKit::AddImage(track, "pill", UiKit::kGlass);
  // The fill is smaller than its track, 424 by 14 inside 440 by 28, which leaves a rim of 8 at the
  // ends and 7 above and below.
  SceneObject& fill = UiKit::Node(track, "image", kCentre, {0, 0}, {424, 14});
  loading.image = &UiKit::AddImage(fill, "", UiKit::kOrange);
  loading.image->fillMethod = engine::Image::Fill::Horizontal;
  // The bar starts empty; Loading holds the image pointer through which it can be filled.
  loading.image->fillAmount = 0;
}

void BuildSpinner(SceneObject& parent) {
  SceneObject& spinner = UiKit::Node(parent, "RotateZ", kCentre, {0, -290}, {88, 88});
  UiKit::AddImage(spinner, "spinner", UiKit::kWhite);
  spinner.AddComponent<RotateZ>().speed = SplashScene::kSpinnerSpeed;
}
}  // namespace

void SplashScene::Build(engine::Scene& scene) {
  SceneObject& canvas = scene.root().CreateChild("Canvas");
  canvas.AddComponent<engine::Canvas>();
  SceneObject& background = UiKit::Fill(canvas, "bkg");
  // The fill alone takes the canvas's shape, so CoverFit is added to handle the picture's own
  // proportions.
  background.AddComponent<CoverFit>();
  UiKit::AddImage(background, "bg0", UiKit::kWhite);
  SceneObject& logo = UiKit::Node(canvas, "logo", kCentre, {0, 250}, {512, 256});
  UiKit::AddImage(logo, "logo", UiKit::kWhite).preserveAspect = true;
  UiKit::Label(canvas, "title", engine::Platform::ProductName(), 104, UiKit::kWhite, true, kCentre,
               {0, 70}, {640, 130});

  SceneObject& root = UiKit::Fill(canvas, "Loading");
  auto& loading = root.AddComponent<Loading>();
  loading.delayStart = kDelayStart;
  loading.duration = kDuration;
  loading.delay = kDelay;
  BuildFillBar(root, loading);
  BuildSpinner(root);

  // The button sits on the canvas, outside the Loading object, but its tap goes to that component,
  // so the component must live as long as the button.
  UiKit::RoundButton(canvas, "RateClick", "icon_rate", UiKit::kOrange, kBottom, {0, 190}, 104,
                     [&loading] { loading.RateClick(); });
  UiKit::Label(canvas, "caption", "RATE US", 24, UiKit::kWhite.WithAlpha(0.85f), true, kBottom,
               {0, 110}, {200, 34});
  // The interstitial manager keeps itself across the switch, with its advert
  // loaded by the end of the splash; the copy in "Main" then removes itself.
  scene.root().CreateChild("AdmobManager1").AddComponent<AdmobManager1>();
}
