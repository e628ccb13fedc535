#pragma once
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class GamePanel;

// Owns the rewarded video behind the game screen's help button: a video
// watched to the end opens the help choices.
class AdmobManager : public engine::Component {
 public:
  // The last one that woke; empty once it is destroyed.
  static AdmobManager* Instance() { return instance_; }
  static int a;

  GamePanel* gp = nullptr;  // supplied by the scene
  // Supplied by the scene: tells the player no video is ready while waitText runs.
  engine::SceneObject* waitTip = nullptr;
  std::shared_ptr<engine::RewardBasedVideoAd> rewardBasedVideo;
  std::string appId = build::kAdAppId;
  std::string rewardId = build::kAdRewardedId;
  bool reward = false;

  // Called by the game screen's help button; returns at once.
  void ShowRewardAdd();
  engine::Routine ShowRewardAdd1();
  engine::Routine waitText();
  void RequestRewardBasedVideo();

  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(const engine::Reward& granted);

  void Wake() override;
  void FirstFrame() override;
  void Destroyed() override;

 private:
  void Unsubscribe();

  static AdmobManager* instance_;
  engine::RoutineId waiting_ = 0;
  engine::Event<>::Handle openedSub_ = 0, closedSub_ = 0;
  engine::Event<const std::string&>::Handle failedSub_ = 0;
  engine::Event<const engine::Reward&>::Handle rewardedSub_ = 0;
};
