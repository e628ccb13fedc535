/*
 * Loads and shows the rewarded video that the ad network owns, and turns its closing into events
 * posted to the frame loop. The reward is posted only when the video was watched to its end, and
 * ahead of the close event.
 */
#include "engine/ads/RewardBasedVideoAd.h"

namespace engine {

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
  AdNetwork* network = AdNetwork::Get();
  // Without a network there is no shared object, so callers must be ready for nullptr.
  return network ? network->rewardedVideo() : nullptr;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
  if (loading() || IsLoaded()) return;  // the unit of a load under way stays
  unitId_ = unitId;
  StartLoad();
}

void RewardBasedVideoAd::Show() {
  AdNetwork::FullScreenAd ad;
  ad.kind = "Rewarded video";
  ad.videoSeconds = AdNetwork::settings().videoSeconds;
  ad.closed = [this, self = weak_from_this()](bool watchedToEnd) {
    if (!self.lock()) return;
    if (watchedToEnd)
      Later([](FullScreenAdvert& a) {
        // The cast holds because Later passes back the advert it was called on, which is this
        // class.
        static_cast<RewardBasedVideoAd&>(a).OnAdRewarded.Raise(Reward{});
      });
    Later([](FullScreenAdvert& a) { a.OnAdClosed.Raise(); });
  };
  Present(std::move(ad), "Rewarded video");
}

}  // namespace engine
