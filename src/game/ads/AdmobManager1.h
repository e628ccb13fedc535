#pragma once
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Component.h"

// Keeps one interstitial loaded for the whole process and shows it between
// screens (after the splash, at the menu's start, on the result screen, after
// level-ups).
class AdmobManager1 : public engine::Component {
 public:
  // The surviving copy; empty before the first one wakes and after it goes.
  static AdmobManager1* Instance() { return _instance; }

  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::string appId = build::kAdAppId;
  std::string fullId = build::kAdInterstitialId;
  bool fullShow = false;

  void ShowAd();
  void RequestInterstitial();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdClosed();

  void Wake() override;
  void FirstFrame() override;
  void Destroyed() override;

 private:
  void DropInterstitial();

  static AdmobManager1* _instance;
};
