#include "engine/ads/RewardBasedVideoAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
  AdNetwork* network = AdNetwork::Get();
  return network ? network->rewardedVideo() : nullptr;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
  AdNetwork* network = AdNetwork::Get();
  // One load at a time, and a loaded video stays until it is shown.
  if (!network || loading_ || loaded_) return;
  unitId_ = unitId;
  loading_ = true;
  std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
  network->RequestLoad([self](bool filled, const std::string& message) {
    auto video = self.lock();
    if (!video) return;
    video->FinishLoad(filled);
    if (filled)
      video->OnAdLoaded.Raise();
    else
      video->OnAdFailedToLoad.Raise(message);
  });
}

void RewardBasedVideoAd::FinishLoad(bool filled) {
  loading_ = false;
  loaded_ = filled;
}

void RewardBasedVideoAd::Show() {
  AdNetwork* network = AdNetwork::Get();
  if (!network || !loaded_) return;
  std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
  AdNetwork::FullScreenAd ad;
  ad.kind = "Rewarded video";
  ad.videoSeconds = AdNetwork::settings().videoSeconds;
  ad.closed = [self, network](bool watchedToEnd) {
    if (watchedToEnd)
      network->Post([self] {
        if (auto video = self.lock()) video->OnAdRewarded.Raise(Reward{});
      });
    network->Post([self] {
      if (auto video = self.lock()) video->OnAdClosed.Raise();
    });
  };
  if (!network->ShowFullScreen(std::move(ad))) {
    Log::Info("Rewarded video not shown: another advert is on screen");
    return;
  }
  MarkShown();
  network->Post([self] {
    if (auto video = self.lock()) video->OnAdOpening.Raise();
  });
}

}  // namespace engine
