#include "engine/ads/AdLoader.h"

#include "engine/ads/AdNetwork.h"

namespace engine {

std::shared_ptr<AdLoader> AdLoader::ForNativeAds(std::string unitId) {
  return std::make_shared<AdLoader>(std::move(unitId));
}

void AdLoader::LoadAd(const AdRequest&) {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_) return;
  network->RequestLoad([self = weak_from_this()](bool filled, const std::string& message) {
    auto loader = self.lock();
    if (!loader || loader->destroyed_) return;
    if (!filled) {
      loader->OnAdFailedToLoad.Raise(message);
      return;
    }
    // Each answer is a fresh advert with the parts the network is set to give.
    auto ad = std::make_shared<NativeAd>(AdNetwork::settings().nativeAd);
    loader->OnNativeAdLoaded.Raise(ad);
  });
}

}  // namespace engine
