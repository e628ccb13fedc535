#pragma once
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "engine/ads/AdLoader.h"
#include "engine/ads/NativeAd.h"
#include "engine/core/Component.h"
#include "game/ads/NativeRequest.h"

namespace engine {
class SceneObject;
}

// Loads one native advert when it starts and hands its parts to the view
// `NativeUnifiedUI::Instance()` in the frame loop; a failed load hides `panel`.
class AdMobNative : public engine::Component {
 public:
  engine::SceneObject* icon = nullptr;  // supplied by the scene; not used
  std::string app_id = build::kAdAppId;
  std::string nativeId = build::kAdNativeId;
  engine::SceneObject* panel = nullptr;  // the native view's container
  std::shared_ptr<engine::NativeAd> nativeAd;
  bool unifiedNativeAdLoaded = false;

  void RequestNativeAd();
  void HandleUnifiedNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad);
  void HandleNativeAdFailedToLoad(const std::string& message);

  void Wake() override;
  void FirstFrame() override;
  void FrameUpdate() override;
  void Destroyed() override;

 private:
  NativeAdRequest request_;
};
