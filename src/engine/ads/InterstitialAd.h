#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

namespace engine {

// A full-screen advert for one unit. Create one per load; a loaded one can be
// shown once. Its events are raised in the frame loop, never inside a call.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);
  explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  // Stops a pending load and raises nothing more.
  void Destroy();

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;  // the network's message
  Event<> OnAdOpening;
  Event<> OnAdClosed;

  // Network side.
  const std::string& unitId() const { return unitId_; }
  bool destroyed() const { return destroyed_; }
  void FinishLoad(bool filled);
  void MarkShown() { loaded_ = false; }

 private:
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
