/*
 * Runs the game's two advert managers inside a small scene and checks what the player gets from
 * them: help choices after a rewarded video, and interstitials that replace themselves. A test
 * sets the network and fill, starts the scene, which is when the managers ask for their first
 * adverts, and then moves time on with Run. Results are read from the help controls, the overlay
 * and the log. The rewarded manager belongs to its scene, while the interstitial one is kept
 * across scene loads.
 */
#include <string>

#include "AdFixture.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/screens/GamePanel.h"

using namespace engine;

namespace {

// A scene as the game has it: the rewarded manager pointing at a game screen
// whose help button and choices are plain objects, and the interstitial
// manager on its own top-level object.
class AdmobManagerTest : public AdFixture {
 protected:
  // Only registers the scenes. Loading is left to StartScene so a test can first change fill or
  // network.
  void SetUp() override {
    AdFixture::SetUp();
    engine.scenes().Register("Ads", [](Scene& scene) {
      SceneObject& root = scene.root();
      SceneObject& canvas = root.CreateChild("Canvas");
      // Kept inactive: only its help controls take part here.
      SceneObject& panelObject = canvas.CreateChild("GamePanel");
      panelObject.SetActive(false);
      auto& panel = panelObject.AddComponent<GamePanel>();
      panel.tipImg = &canvas.CreateChild("tipImg").AddComponent<Image>();
      panel.lightGo = &canvas.CreateChild("light");
      panel.removeGo = &canvas.CreateChild("remove");
      panel.undoGo = &canvas.CreateChild("undo");
      panel.cancelGo = &canvas.CreateChild("cancel");
      // Puts the help controls into their closed state, the starting point helpChoicesOpen is
      // compared with.
      panel.UpdateTipStatus0();
      canvas.AddComponent<AdmobManager>().gp = &panel;
      root.CreateChild("AdmobManager1").AddComponent<AdmobManager1>();
    });
    engine.scenes().Register("Empty", [](Scene&) {});
  }

  // The managers make their first requests in here. Switching the network off before this call and
  // on after it therefore gives a scene with no load under way.
  void StartScene() {
    engine.scenes().LoadSceneNow("Ads");
    engine.Step(kFrame);
  }
  // Goes through the current manager, so it follows a scene change, but it can't be used after
  // "Empty" is loaded, when Instance() is null.
  GamePanel& panel() { return *AdmobManager::Instance()->gp; }
  // Open means the three choices are on and the help button is off; a half-switched state counts
  // as closed.
  bool helpChoicesOpen() {
    return panel().lightGo->activeSelf() && panel().removeGo->activeSelf() &&
           panel().undoGo->activeSelf() && !panel().tipImg->object().activeSelf();
  }
  RewardBasedVideoAd& video() { return *RewardBasedVideoAd::Instance(); }
  // A show that finds nothing to show does nothing at all, not even a log line.
  template <class Show>
  bool ShowLogs(Show show) {
    // Compares the number of log lines before and after, so a line with any text counts.
    size_t before = Log::Lines().size();
    show();
    return Log::Lines().size() != before;
  }
  bool VideoShowLogs() {
    return ShowLogs([] { AdmobManager::Instance()->ShowRewardAdd(); });
  }
  bool InterstitialShowLogs() {
    return ShowLogs([] { AdmobManager1::Instance()->ShowAd(); });
  }
  // Counts managers on kept objects, leaving out those already marked destroyed, so a duplicate on
  // its way out isn't included.
  int PersistentCopies() {
    int n = 0;
    for (const auto& o : engine.scenes().persistentRoot().children())
      n += o->GetComponent<AdmobManager1>() != nullptr && !o->destroyed();
    return n;
  }
};

// ---- Rewarded video ----

TEST_F(AdmobManagerTest, VideoWatchedToTheEndOpensTheHelpChoicesOnceAndLoadsTheNext) {
  StartScene();
  Run(0.6f);
  ASSERT_TRUE(video().IsLoaded());
  AdmobManager::Instance()->ShowRewardAdd();
  EXPECT_TRUE(covered());
  // The video lasts 5 s: the choices are still closed at 4.5 s and open by 5.1 s.
  Run(4.5f);
  EXPECT_FALSE(helpChoicesOpen());  // not before the end
  Run(0.6f);
  EXPECT_FALSE(covered());
  EXPECT_TRUE(helpChoicesOpen());
  EXPECT_FALSE(AdmobManager::Instance()->reward);  // the close came with the reward
  // The choices closed again stay closed: the reward came once.
  panel().UpdateTipStatus0();
  // Also long enough for the next video to load, which the last line checks.
  Run(0.6f);
  EXPECT_FALSE(helpChoicesOpen());
  EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdmobManagerTest, VideoClosedEarlyKeepsTheHelpChoicesClosedAndLoadsTheNext) {
  StartScene();
  Run(0.6f);
  AdmobManager::Instance()->ShowRewardAdd();
  // Two seconds before the reward is due.
  Run(3);
  TapClose();
  Run(0.6f);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(helpChoicesOpen());
  EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdmobManagerTest, VideoAskedForWithoutNetworkDoesNothing) {
  StartScene();
  Run(0.6f);
  // Cut after the video has loaded, so it is the network and not a missing video that stops the
  // show.
  Platform::OverrideNetworkReachable(false);
  EXPECT_FALSE(VideoShowLogs());
  // Longer than a whole video, in case one had started unseen.
  Run(6);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(helpChoicesOpen());
  EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdmobManagerTest, VideoNotLoadedShowsNothingAndKeepsReloading) {
  AdNetwork::Configure({.fill = false});
  StartScene();
  Run(0.6f);
  EXPECT_FALSE(VideoShowLogs());
  Run(2.1f);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(helpChoicesOpen());
  // Each failure asks again at once, so a video that fills later is there.
  AdNetwork::Configure({});
  // A request is already under way here and is answered with the new setting, so one load delay is
  // enough.
  Run(0.6f);
  EXPECT_TRUE(video().IsLoaded());
  AdmobManager::Instance()->ShowRewardAdd();
  EXPECT_TRUE(covered());
}

TEST_F(AdmobManagerTest, ShowStartsNoLoad) {
  // With no network at the start the first request isn't made, and its return doesn't trigger one.
  // Any load seen later would have come from ShowRewardAdd.
  Platform::OverrideNetworkReachable(false);
  StartScene();
  Platform::OverrideNetworkReachable(true);
  AdmobManager::Instance()->ShowRewardAdd();
  EXPECT_FALSE(video().loading());
  Run(2.1f);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(video().loading());
}

TEST_F(AdmobManagerTest, ANewSceneTakesOverTheSharedVideo) {
  StartScene();
  // Kept for its address only; the object goes with its scene and isn't used again.
  AdmobManager* first = AdmobManager::Instance();
  engine.scenes().LoadSceneNow("Ads");
  engine.Step(kFrame);
  ASSERT_NE(AdmobManager::Instance(), nullptr);
  EXPECT_NE(AdmobManager::Instance(), first);
  Run(0.6f);
  AdmobManager::Instance()->ShowRewardAdd();
  // Plays the video to its end. The reward has to open the choices of the second scene, which
  // panel() now points to.
  Run(5.1f);
  EXPECT_TRUE(helpChoicesOpen());
  engine.scenes().LoadSceneNow("Empty");
  EXPECT_EQ(AdmobManager::Instance(), nullptr);
  // The video outlives the scene, so a handler left on it would call into a destroyed manager.
  EXPECT_TRUE(video().OnAdRewarded.empty());  // nobody left listening
}

// ---- Interstitial ----

TEST_F(AdmobManagerTest, InterstitialShowsWhenLoadedAndTheNextOneIsRequestedOnClose) {
  StartScene();
  AdmobManager1* ads = AdmobManager1::Instance();
  ASSERT_NE(ads, nullptr);
  Run(0.6f);
  EXPECT_EQ(Log::Count("Quel+ HandleAdLoaded event received"), 1);
  ads->ShowAd();
  EXPECT_TRUE(covered());
  Run(2.1f);
  TapClose();
  engine.Step(kFrame);
  EXPECT_FALSE(covered());
  EXPECT_EQ(Log::Count("HandleAdClosed event received"), 1);
  // One frame after the close, the replacement is still inside its load delay.
  EXPECT_FALSE(InterstitialShowLogs());  // the next one is still loading
  EXPECT_FALSE(covered());
  Run(0.6f);
  EXPECT_EQ(Log::Count("Quel+ HandleAdLoaded event received"), 2);
  ads->ShowAd();
  EXPECT_TRUE(covered());
}

TEST_F(AdmobManagerTest, InterstitialFailureIsLoggedAndRetriedOnlyWhileTheNetworkIsThere) {
  AdNetwork::Configure({.fill = false});
  StartScene();
  // Answers come about every half second, so 1.1 s holds two failures.
  Run(1.1f);
  EXPECT_EQ(Log::Count("Quel+  No fill"), 2);
  Platform::OverrideNetworkReachable(false);
  // The third request, already under way, is answered around 1.5 s and now meets no network. That
  // failure asks for nothing more.
  Run(0.6f);
  EXPECT_EQ(Log::Count("Quel+  Network error"), 1);
  Platform::OverrideNetworkReachable(true);
  AdNetwork::Configure({});
  Run(2);
  // The prefix matches failures and loads alike: two no-fills and one network error make 3, and a
  // retry after the network came back would have added a fourth.
  EXPECT_EQ(Log::Count("Quel+ "), 3);
  AdmobManager1::Instance()->ShowAd();
  EXPECT_FALSE(covered());
}

TEST_F(AdmobManagerTest, InterstitialClosedWithoutNetworkRequestsNothingMore) {
  StartScene();
  Run(0.6f);
  AdmobManager1::Instance()->ShowAd();
  // Cut while the advert is up, so the close handler finds no network when it would ask for the
  // next one.
  Platform::OverrideNetworkReachable(false);
  Run(2.1f);
  TapClose();
  engine.Step(kFrame);
  EXPECT_EQ(Log::Count("HandleAdClosed event received"), 1);
  Platform::OverrideNetworkReachable(true);
  Run(2);
  // Still the single load from the start, which the show has used up.
  EXPECT_EQ(Log::Count("Quel+ HandleAdLoaded event received"), 1);
  AdmobManager1::Instance()->ShowAd();
  EXPECT_FALSE(covered());
}

TEST_F(AdmobManagerTest, StartWithoutNetworkShowsNoAdvertOnceTheNetworkReturns) {
  Platform::OverrideNetworkReachable(false);
  StartScene();
  Platform::OverrideNetworkReachable(true);
  // Time enough for several loads, had the network's return started one.
  Run(2);
  EXPECT_FALSE(InterstitialShowLogs());
  EXPECT_FALSE(VideoShowLogs());
  Run(3);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(helpChoicesOpen());
  EXPECT_FALSE(engine.input().blocked);
}

TEST_F(AdmobManagerTest, InterstitialManagerIsKeptOnceAcrossASecondSceneLoad) {
  StartScene();
  AdmobManager1* first = AdmobManager1::Instance();
  Run(0.6f);
  engine.scenes().LoadSceneNow("Ads");
  // Twice the load delay, so a second manager's own load would have been logged by now.
  Run(1);
  EXPECT_EQ(AdmobManager1::Instance(), first);
  EXPECT_EQ(PersistentCopies(), 1);
  // The copy went without loading an advert of its own.
  EXPECT_EQ(Log::Count("Quel+ HandleAdLoaded event received"), 1);
  first->ShowAd();
  EXPECT_TRUE(covered());
}

TEST_F(AdmobManagerTest, InterstitialManagerGoesWithTheEngine) {
  StartScene();
  EXPECT_NE(AdmobManager1::Instance(), nullptr);
  // Takes the kept objects too, which an ordinary scene load leaves in place.
  engine.scenes().UnloadAll();
  EXPECT_EQ(AdmobManager1::Instance(), nullptr);
  EXPECT_EQ(AdmobManager::Instance(), nullptr);
}

}  // namespace
