/*
 * Builds a loader for native adverts, subscribes both handlers before the load starts so that they
 * catch even an immediate answer, and returns it.
 */
#include "game/ads/NativeRequest.h"

std::shared_ptr<engine::AdLoader> RequestNative(
    const std::string& unitId, std::function<void(const std::shared_ptr<engine::NativeAd>&)> loaded,
    std::function<void(const std::string&)> failed) {
  auto loader = engine::AdLoader::ForNativeAds(unitId);
  loader->OnNativeAdLoaded.Subscribe(std::move(loaded));
  loader->OnAdFailedToLoad.Subscribe(std::move(failed));
  loader->LoadAd(engine::AdRequest{});
  return loader;
}
