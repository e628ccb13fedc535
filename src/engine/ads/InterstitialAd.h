#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/FullScreenAdvert.h"

namespace engine {

// A full-screen advert for one unit. Create one per load; a loaded one can be
// shown once.
class InterstitialAd : public FullScreenAdvert {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);
  explicit InterstitialAd(std::string unitId) : FullScreenAdvert(std::move(unitId)) {}

  void LoadAd(const AdRequest&) { StartLoad(true); }
  void Show();
  // Stops a pending load and raises nothing more.
  void Destroy() { Forget(); }
};

}  // namespace engine
