#include "game/ads/AdMobBanner.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"

void AdMobBanner::FirstFrame() {
  engine::MobileAds::Initialize(appId);
}

void AdMobBanner::Shown() {
  DestroyBanner();
  if (engine::Platform::IsNetworkReachable()) RequestBanner();
}

void AdMobBanner::Hidden() {
  DestroyBanner();
}

void AdMobBanner::Destroyed() {
  DestroyBanner();
}

void AdMobBanner::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void AdMobBanner::RequestBanner() {
  DestroyBanner();  // one banner at a time
  bannerView =
      engine::BannerView::Create(bannerid, engine::AdSize::Banner(), engine::AdPosition::Top);
  // Adverts report what went wrong in one line, as the other advert kinds do.
  bannerView->OnAdFailedToLoad.Subscribe(
      [](const std::string& message) { engine::Log::Info("Banner failed to load: " + message); });
  bannerView->LoadAd(engine::AdRequest{});
}
