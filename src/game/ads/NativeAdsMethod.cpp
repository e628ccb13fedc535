/*
 * Asks for a native advert each time the object shows, if the network is reachable. The load
 * handler only keeps the advert and raises a flag; the next FrameUpdate turns the view on, lowers
 * the flag and runs the Fill steps once. Those steps copy the advert's parts to the scene objects
 * and register most of them with the advert, so that it knows which object shows which part.
 */
#include "game/ads/NativeAdsMethod.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"
#include "game/ads/AdViews.h"
#include "game/ads/NativeRequest.h"

using View = engine::NativeAd::View;

namespace {

// The advert's own text, bounded to what the label can show.
void SetText(engine::SceneObject* object, const std::string& value, const char* part) {
  // Objects the scene leaves unset, or that carry no label, are passed over.
  if (!object) return;
  if (auto* label = object->GetComponent<engine::Text>())
    engine::OutsideText::Set(*label, value, std::string("Native ad: the ") + part);
}

engine::Image* ImageOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void NativeAdsMethod::FirstFrame() {
  engine::MobileAds::Initialize(AppId);
}

void NativeAdsMethod::Shown() {
  if (engine::Platform::IsNetworkReachable()) RequestNativeAd();
}

void NativeAdsMethod::Hidden() {
  HideView();
}

void NativeAdsMethod::Destroyed() {
  // The loader's callbacks refer to this component, so the request has to end with it.
  request_.Drop();
}

void NativeAdsMethod::HideView() {
  if (nativeObject) nativeObject->SetActive(false);
}

void NativeAdsMethod::RequestNativeAd() {
  request_.Ask(adId, *this);
}

void NativeAdsMethod::HandleUnifiedNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad) {
  engine::Log::Info("Unified Native Ad Loaded");
  nativeAd = ad;
  unifiedNativeAdLoaded = true;
}

void NativeAdsMethod::HandleNativeAdFailedToLoad(const std::string& message) {
  // Leaves the view and any earlier advert as they are.
  engine::Log::Info("Native ad failed to load: " + message);
}

void NativeAdsMethod::FrameUpdate() {
  if (!unifiedNativeAdLoaded || !nativeAd) return;
  // Has to come before the Fill steps: a missing headline, advertiser or body hides the view
  // again, and showing it afterwards would undo that.
  if (nativeObject) nativeObject->SetActive(true);
  unifiedNativeAdLoaded = false;
  FillIcon();
  FillAdChoices();
  FillHeadline();
  FillAdvertiser();
  FillBody();
  FillCallToAction();
  FillMainPicture();
}

void NativeAdsMethod::FillIcon() {
  engine::Image* image = ImageOf(appIcon);
  if (!image) return;
  // A missing icon hides only the icon's object; the rest of the view stays.
  if (nativeAd->icon().empty()) {
    appIcon->SetActive(false);
    return;
  }
  AdViews::ShowPicture(*image, nativeAd->icon());
  if (!nativeAd->Register(View::Icon, *appIcon))
    engine::Log::Info("Native ad: icon registration failed");
}

void NativeAdsMethod::FillAdChoices() {
  engine::Image* image = ImageOf(adChoice);
  if (!image || nativeAd->adChoicesLogo().empty()) return;
  AdViews::ShowPicture(*image, nativeAd->adChoicesLogo());
  nativeAd->Register(View::AdChoicesLogo, *adChoice);
}

void NativeAdsMethod::FillHeadline() {
  // Tested before the label is looked at, so an advert with no headline hides the view even if the
  // scene supplies no headline object.
  if (nativeAd->headline().empty()) {
    HideView();
    return;
  }
  SetText(headlines, nativeAd->headline(), "headline");
  if (headlines && !nativeAd->Register(View::Headline, *headlines))
    engine::Log::Info("Native ad: headline registration failed");
}

void NativeAdsMethod::FillAdvertiser() {
  if (nativeAd->advertiser().empty()) {
    HideView();
    return;
  }
  SetText(advertiserText, nativeAd->advertiser(), "advertiser");
}

void NativeAdsMethod::FillBody() {
  if (nativeAd->body().empty()) {
    HideView();
    return;
  }
  SetText(bodyText, nativeAd->body(), "body");
  if (bodyText && !nativeAd->Register(View::Body, *bodyText))
    engine::Log::Info("Native ad: body registration failed");
}

void NativeAdsMethod::FillCallToAction() {
  // A missing call to action leaves the view showing, with the label and tap area untouched.
  if (nativeAd->callToAction().empty()) return;
  SetText(text, nativeAd->callToAction(), "call to action");
  // The registered object is the tap area, not the label that was just filled.
  if (callToAction) nativeAd->Register(View::CallToAction, *callToAction);
}

void NativeAdsMethod::FillMainPicture() {
  engine::Image* image = ImageOf(bigImage);
  // Only the first picture is used, however many the advert brings.
  if (!image || nativeAd->images().empty()) return;
  AdViews::ShowPicture(*image, nativeAd->images().front());
  image->raycastTarget = true;  // its box is the picture's touch area
  nativeAd->RegisterImages({bigImage});
}
