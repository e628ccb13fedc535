#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

namespace engine {

// The one shared rewarded-video object of the SDK. Its events are raised in
// the frame loop (Engine::beforeUpdate), never inside LoadAd or Show.
class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
 public:
  // The shared object of the running engine; a new engine gets a new one.
  static std::shared_ptr<RewardBasedVideoAd> Instance();

  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const { return loaded_; }
  void Show();

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;  // the network's message
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<const Reward&> OnAdRewarded;

  // Network side.
  const std::string& unitId() const { return unitId_; }
  bool loading() const { return loading_; }
  void FinishLoad(bool filled);
  void MarkShown() { loaded_ = false; }

 private:
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
};

}  // namespace engine
