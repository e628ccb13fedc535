#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/NativeAd.h"
#include "engine/core/Event.h"

namespace engine {

// Loads native adverts for one unit. Every load answers once, in the frame
// loop, with a loaded advert or a failure message; a destroyed loader answers
// nothing more.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  static std::shared_ptr<AdLoader> ForNativeAds(std::string unitId);
  explicit AdLoader(std::string unitId) : unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest& request);
  void Destroy() { destroyed_ = true; }

  Event<const std::shared_ptr<NativeAd>&> OnNativeAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;

  const std::string& unitId() const { return unitId_; }

 private:
  std::string unitId_;
  bool destroyed_ = false;
};

}  // namespace engine
