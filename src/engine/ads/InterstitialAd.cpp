#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  return std::make_shared<InterstitialAd>(std::move(unitId));
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_ || loading_ || loaded_) return;
  loading_ = true;
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  network->RequestLoad([self](bool filled, const std::string& message) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    ad->FinishLoad(filled);
    if (filled)
      ad->OnAdLoaded.Raise();
    else
      ad->OnAdFailedToLoad.Raise(message);
  });
}

void InterstitialAd::FinishLoad(bool filled) {
  loading_ = false;
  loaded_ = filled;
}

void InterstitialAd::Show() {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_ || !loaded_) return;
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  AdNetwork::FullScreenAd ad;
  ad.kind = "Interstitial";
  ad.closeDelay = AdNetwork::settings().closeDelay;
  ad.closed = [self, network](bool) {
    network->Post([self] {
      auto interstitial = self.lock();
      if (interstitial && !interstitial->destroyed_) interstitial->OnAdClosed.Raise();
    });
  };
  if (!network->ShowFullScreen(std::move(ad))) {
    Log::Info("Interstitial not shown: another advert is on screen");
    return;
  }
  MarkShown();
  network->Post([self] {
    auto interstitial = self.lock();
    if (interstitial && !interstitial->destroyed_) interstitial->OnAdOpening.Raise();
  });
}

void InterstitialAd::Destroy() {
  destroyed_ = true;
  loading_ = false;
  loaded_ = false;
}

}  // namespace engine
