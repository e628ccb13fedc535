/*
 * Keeps the load and show state that full-screen adverts share. StartLoad sets loading_, the
 * network's answer turns it into loaded_ through FinishLoad, and Present uses the loaded advert
 * up. Callbacks hold weak references, so a pending one neither keeps the advert alive nor touches
 * a dead one.
 */
#include "engine/ads/FullScreenAdvert.h"

#include "engine/core/Log.h"

namespace engine {

void FullScreenAdvert::FinishLoad(bool filled) {
  loading_ = false;
  loaded_ = filled;
}

void FullScreenAdvert::StartLoad(bool paced) {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_ || loading_ || loaded_) return;
  loading_ = true;
  std::weak_ptr<FullScreenAdvert> self = weak_from_this();
  network->RequestLoad([self](bool filled, const std::string& message) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    // State changes before the events, so a failure handler can start another load at once.
    ad->FinishLoad(filled);
    if (filled)
      ad->OnAdLoaded.Raise();
    else
      ad->OnAdFailedToLoad.Raise(message);
  }, paced);
}

void FullScreenAdvert::Later(std::function<void(FullScreenAdvert&)> raise) {
  AdNetwork* network = AdNetwork::Get();
  if (!network) return;
  std::weak_ptr<FullScreenAdvert> self = weak_from_this();
  network->Post([self, raise = std::move(raise)] {
    auto ad = self.lock();
    if (ad && !ad->destroyed_) raise(*ad);
  });
}

void FullScreenAdvert::Present(AdNetwork::FullScreenAd ad, const char* kindForLog) {
  AdNetwork* network = AdNetwork::Get();
  if (!network || destroyed_ || !loaded_) return;
  if (!network->ShowFullScreen(std::move(ad))) {
    Log::Info(std::string(kindForLog) + " not shown: another advert is on screen");
    return;
  }
  // Reached only when the network accepted the advert; a refused one stays loaded for a later try.
  MarkShown();
  Later([](FullScreenAdvert& a) { a.OnAdOpening.Raise(); });
}

void FullScreenAdvert::Forget() {
  destroyed_ = true;
  loading_ = false;
  loaded_ = false;
}

}  // namespace engine
