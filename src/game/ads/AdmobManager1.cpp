/*
 * Keeps a single manager alive across scene loads, with one interstitial at a time. The first
 * request goes out on the first frame, and a closed advert or a failed load asks for a fresh one,
 * each time only if the network is reachable. ShowAd plays whatever has loaded by then.
 */
#include "game/ads/AdmobManager1.h"

#include "engine/ads/MobileAds.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"

AdmobManager1* AdmobManager1::_instance = nullptr;

void AdmobManager1::Wake() {
  auto& engine = engine::Engine::Get();
  engine.scenes().DontDestroyOnLoad(object());
  // The first copy to wake stays; one that wakes later, as when its scene loads again, destroys
  // its own object.
  if (!_instance) {
    _instance = this;
  } else {
    engine.Destroy(object());
  }
}

void AdmobManager1::FirstFrame() {
  engine::MobileAds::Initialize(appId);
  if (engine::Platform::IsNetworkReachable()) RequestInterstitial();
}

void AdmobManager1::Destroyed() {
  DropInterstitial();
  // A destroyed duplicate must not clear the slot held by the surviving copy.
  if (_instance == this) _instance = nullptr;
}

void AdmobManager1::DropInterstitial() {
  if (!interstitial) return;
  interstitial->Destroy();
  interstitial.reset();
}

void AdmobManager1::ShowAd() {
  // Returns with nothing shown when no advert is ready, so callers must not count on one
  // appearing.
  if (!engine::Platform::IsNetworkReachable() || !interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  fullShow = false;
}

void AdmobManager1::RequestInterstitial() {
  DropInterstitial();
  interstitial = engine::InterstitialAd::Create(fullId);
  engine::AdRequest request;
  // Subscribed before LoadAd, so no result can arrive unheard.
  interstitial->OnAdLoaded.Subscribe([this] { HandleOnAdLoaded(); });
  interstitial->OnAdFailedToLoad.Subscribe(
      [this](const std::string& message) { HandleOnAdFailedToLoad(message); });
  interstitial->OnAdClosed.Subscribe([this] { HandleOnAdClosed(); });
  interstitial->LoadAd(request);
}

void AdmobManager1::HandleOnAdLoaded() {
  engine::Log::Info("Quel+ HandleAdLoaded event received");
}

void AdmobManager1::HandleOnAdFailedToLoad(const std::string& message) {
  engine::Log::Info("Quel+  " + message);
  if (engine::Platform::IsNetworkReachable()) RequestInterstitial();
}

void AdmobManager1::HandleOnAdClosed() {
  engine::Log::Info("HandleAdClosed event received");
  if (engine::Platform::IsNetworkReachable()) RequestInterstitial();
}
