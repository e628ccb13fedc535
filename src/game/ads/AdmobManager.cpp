/*
 * Subscribes to the shared rewarded video on the first frame and asks for a video if the network
 * is reachable. ShowRewardAdd then either plays a loaded video or shows waitTip for two seconds. A
 * failed load or a closed video asks for the next one, and a granted reward calls OnTips on the
 * game panel. The subscriptions last until Destroyed removes them.
 */
#include "game/ads/AdmobManager.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "game/screens/GamePanel.h"

AdmobManager* AdmobManager::instance_ = nullptr;
int AdmobManager::a = 0;

void AdmobManager::Wake() {
  instance_ = this;
}

void AdmobManager::FirstFrame() {
  engine::MobileAds::Initialize(appId);
  rewardBasedVideo = engine::RewardBasedVideoAd::Instance();
  // The other methods check the pointer too, so without a video object a press of the button just
  // shows the note.
  if (!rewardBasedVideo) return;
  openedSub_ = rewardBasedVideo->OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); });
  failedSub_ = rewardBasedVideo->OnAdFailedToLoad.Subscribe(
      [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
  closedSub_ = rewardBasedVideo->OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); });
  rewardedSub_ = rewardBasedVideo->OnAdRewarded.Subscribe(
      [this](const engine::Reward& granted) { HandleRewardBasedVideoRewarded(granted); });
  if (engine::Platform::IsNetworkReachable()) RequestRewardBasedVideo();
}

void AdmobManager::Destroyed() {
  Unsubscribe();
  // A newer manager may have taken the slot in its own Wake before this one goes, and must keep
  // it.
  if (instance_ == this) instance_ = nullptr;
}

// The video object outlives this scene; a later scene's manager must not call into a dead one.
void AdmobManager::Unsubscribe() {
  if (!rewardBasedVideo) return;
  rewardBasedVideo->OnAdOpening.Unsubscribe(openedSub_);
  rewardBasedVideo->OnAdFailedToLoad.Unsubscribe(failedSub_);
  rewardBasedVideo->OnAdClosed.Unsubscribe(closedSub_);
  rewardBasedVideo->OnAdRewarded.Unsubscribe(rewardedSub_);
  // Letting go of the pointer turns a second Unsubscribe, or a later request, into a no-op.
  rewardBasedVideo.reset();
}

void AdmobManager::ShowRewardAdd() {
  if (!engine::Platform::IsNetworkReachable()) return;
  StartRoutine(ShowRewardAdd1());
}

engine::Routine AdmobManager::ShowRewardAdd1() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();
  else {
    // A second ask restarts the note's two seconds rather than letting the first one end it.
    StopRoutine(waiting_);
    waiting_ = StartRoutine(waitText());
  }
  co_return;
}

engine::Routine AdmobManager::waitText() {
  if (waitTip) waitTip->SetActive(true);
  // Stopping the routine here skips the hide below, so the note stays up for the new wait: asks at
  // 0 and 1.5 seconds hide it at 3.5.
  co_await engine::WaitSeconds{2.f};
  if (waitTip) waitTip->SetActive(false);
}

void AdmobManager::RequestRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  engine::AdRequest request;
  rewardBasedVideo->LoadAd(request, rewardId);
}

void AdmobManager::HandleRewardBasedVideoOpened() {
  reward = false;
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& /*message*/) {
  reward = false;
  RequestRewardBasedVideo();
}

void AdmobManager::HandleRewardBasedVideoClosed() {
  reward = false;
  RequestRewardBasedVideo();
}

void AdmobManager::HandleRewardBasedVideoRewarded(const engine::Reward& /*granted*/) {
  reward = true;
  if (gp) gp->OnTips();
}
