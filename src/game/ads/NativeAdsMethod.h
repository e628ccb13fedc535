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

// A native advert view of its own: it asks for an advert each time it shows,
// fills its labels and pictures in the frame loop, registers each with the
// advert network, and hides the view each time it is hidden.
class NativeAdsMethod : public engine::Component {
 public:
  std::string AppId = build::kAdAppId;
  std::string adId = build::kAdNativeId;
  engine::SceneObject* nativeObject = nullptr;  // the whole view
  std::shared_ptr<engine::NativeAd> nativeAd;
  bool unifiedNativeAdLoaded = false;
  engine::SceneObject* appIcon = nullptr;         // with an image
  engine::SceneObject* headlines = nullptr;       // with a label
  engine::SceneObject* advertiserText = nullptr;  // with a label
  engine::SceneObject* bodyText = nullptr;        // with a label
  engine::SceneObject* bigImage = nullptr;        // with an image
  engine::SceneObject* callToAction = nullptr;    // the tap area
  engine::SceneObject* text = nullptr;            // the call-to-action label
  engine::SceneObject* adChoice = nullptr;        // with an image

  void RequestNativeAd();
  void HandleUnifiedNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad);
  void HandleNativeAdFailedToLoad(const std::string& message);

  void FirstFrame() override;
  void Shown() override;
  void Hidden() override;
  void FrameUpdate() override;
  void Destroyed() override;

 private:
  // Each step fills one part; a missing part hides the view but the later ones still fill.
  void FillIcon();
  void FillAdChoices();
  void FillHeadline();
  void FillAdvertiser();
  void FillBody();
  void FillCallToAction();
  void FillMainPicture();
  void HideView();

  NativeAdRequest request_;
};
