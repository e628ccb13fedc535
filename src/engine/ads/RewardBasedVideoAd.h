#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/FullScreenAdvert.h"

namespace engine {

// The one shared rewarded-video object of the SDK. Its reward comes only for a
// video watched to its end.
class RewardBasedVideoAd : public FullScreenAdvert {
 public:
  // The shared object of the running engine; a new engine gets a new one.
  static std::shared_ptr<RewardBasedVideoAd> Instance();

  void LoadAd(const AdRequest&, const std::string& unitId);
  void Show();

  Event<const Reward&> OnAdRewarded;
};

}  // namespace engine
