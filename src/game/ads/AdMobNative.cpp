/*
 * Asks for one native advert on the first frame if the network is reachable. The load handler only
 * stores the advert and sets a flag; FrameUpdate later shows the panel and passes the advert to
 * the view.
 */
#include "game/ads/AdMobNative.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "game/ads/NativeRequest.h"
#include "game/ads/NativeUnifiedUI.h"

void AdMobNative::Wake() {
  engine::MobileAds::Initialize(app_id);
}

void AdMobNative::FirstFrame() {
  if (engine::Platform::IsNetworkReachable()) RequestNativeAd();
}

void AdMobNative::Destroyed() {
  // The request's callbacks hold a reference to this component, so they must not outlive it.
  request_.Drop();
}

void AdMobNative::RequestNativeAd() {
  request_.Ask(nativeId, *this);
}

void AdMobNative::HandleUnifiedNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad) {
  engine::Log::Info("Unified Native ad loaded.");
  nativeAd = ad;
  unifiedNativeAdLoaded = true;
}

void AdMobNative::HandleNativeAdFailedToLoad(const std::string& message) {
  engine::Log::Info("Native ad failed to load: " + message);
  if (panel) panel->SetActive(false);
  unifiedNativeAdLoaded = false;
}

void AdMobNative::FrameUpdate() {
  if (!unifiedNativeAdLoaded) return;
  // Cleared before the checks below, so each loaded advert is handed over at most once, even when
  // no view is found.
  unifiedNativeAdLoaded = false;
  if (!nativeAd) return;
  if (panel) panel->SetActive(true);
  // The view inside the panel wakes as the panel shows, so it can take this very advert.
  NativeUnifiedUI* view = NativeUnifiedUI::Instance();
  if (!view) {
    engine::Log::Info("Native ad loaded, but there is no view to show it");
    return;
  }
  view->UpdateAd(nativeAd->headline(), nativeAd->images(), nativeAd->body(), nativeAd->icon(), "",
                 nativeAd);
}
