#pragma once
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "engine/ads/BannerView.h"
#include "engine/core/Component.h"

// Shows a standard banner at the top of the screen while its object is
// active: a fresh one each time it shows, gone each time it hides.
class AdMobBanner : public engine::Component {
 public:
  std::shared_ptr<engine::BannerView> bannerView;
  std::string appId = build::kAdAppId;
  std::string bannerid = build::kAdBannerId;

  void RequestBanner();

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;
  void Destroyed() override;

 private:
  void DestroyBanner();
};
