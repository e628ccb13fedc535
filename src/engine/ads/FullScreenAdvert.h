#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Event.h"

namespace engine {

// What the interstitial and the rewarded video share: loading from the
// network, covering the game when shown, and their events, which are always
// raised in the frame loop, never inside a call.
class FullScreenAdvert : public std::enable_shared_from_this<FullScreenAdvert> {
 public:
  virtual ~FullScreenAdvert() = default;
  bool IsLoaded() const { return loaded_; }

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;  // the network's message
  Event<> OnAdOpening;
  Event<> OnAdClosed;

  // Network side.
  const std::string& unitId() const { return unitId_; }
  bool loading() const { return loading_; }
  bool destroyed() const { return destroyed_; }
  void FinishLoad(bool filled);
  void MarkShown() { loaded_ = false; }

 protected:
  explicit FullScreenAdvert(std::string unitId = {}) : unitId_(std::move(unitId)) {}
  // One load at a time, and a loaded advert stays until it is shown. A paced load (an
  // interstitial's) waits for the network's pacing.
  void StartLoad(bool paced = false);
  // Covers the game; `whenClosed` learns whether a video was watched to its end.
  void Present(AdNetwork::FullScreenAd ad, const char* kindForLog);
  // Posts `raise` to the frame loop; it is skipped once the advert is gone or destroyed.
  void Later(std::function<void(FullScreenAdvert&)> raise);
  void Forget();  // drops a pending load and a loaded advert for good

  std::string unitId_;

 private:
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
