/*
 * Fills in the description of an interstitial and hands it to the shared presenting code.
 */
#include "engine/ads/InterstitialAd.h"

namespace engine {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  return std::make_shared<InterstitialAd>(std::move(unitId));
}

void InterstitialAd::Show() {
  AdNetwork::FullScreenAd ad;
  ad.kind = "Interstitial";
  ad.closeDelay = AdNetwork::settings().closeDelay;
  ad.paced = true;
  // The raw pointer is used only after the weak reference locks; the watched flag is ignored.
  ad.closed = [this, self = weak_from_this()](bool) {
    if (self.lock()) Later([](FullScreenAdvert& a) { a.OnAdClosed.Raise(); });
  };
  Present(std::move(ad), "Interstitial");
}

}  // namespace engine
