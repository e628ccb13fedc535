#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdLoader.h"

// What both native advert components do to ask for one advert: a loader for
// the unit that asks for native adverts, its two events wired to the
// handlers, and an empty request. Keep the loader; dropping it drops the answer.
std::shared_ptr<engine::AdLoader> RequestNative(
    const std::string& unitId, std::function<void(const std::shared_ptr<engine::NativeAd>&)> loaded,
    std::function<void(const std::string&)> failed);

// The one request of a native advert component: asking again drops the answer still due
// to the last request, and so does Drop, called as the component goes.
class NativeAdRequest {
 public:
  // Wires the answer to the component's HandleUnifiedNativeAdLoaded and
  // HandleNativeAdFailedToLoad.
  template <class Component>
  void Ask(const std::string& unitId, Component& component) {
    Drop();
    loader_ = RequestNative(
        unitId, [&component](const auto& ad) { component.HandleUnifiedNativeAdLoaded(ad); },
        [&component](const std::string& message) {
          component.HandleNativeAdFailedToLoad(message);
        });
  }
  void Drop() {
    if (loader_) loader_->Destroy();
    loader_.reset();
  }

 private:
  std::shared_ptr<engine::AdLoader> loader_;
};
