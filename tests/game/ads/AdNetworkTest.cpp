/*
 * Drives the ad SDK through a stepped engine and compares the events its objects raise with the
 * expected order. Loads and shows go in as calls, while answers come out when the engine is
 * stepped, so tests alternate calls with Run or Step and then read the recorder. The overlay shows
 * what the player would see, and the input and time services show what the game behind it still
 * gets. Most timing checks run a little short of a limit and then a little past it.
 */
#include <memory>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Everything an SDK object raised, in order.
struct Recorder {
  std::vector<std::string> events;
  // The handlers keep a plain pointer to this recorder, so it has to outlive the events of the
  // adverts it watches. Two adverts watched by one recorder share a single list, and their entries
  // can't be told apart.
  void Watch(InterstitialAd& ad) {
    ad.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.Subscribe(
        [this](const std::string& m) { events.push_back("failed " + m); });
    ad.OnAdOpening.Subscribe([this] { events.push_back("opened"); });
    ad.OnAdClosed.Subscribe([this] { events.push_back("closed"); });
  }
  void Watch(RewardBasedVideoAd& ad) {
    ad.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.Subscribe(
        [this](const std::string& m) { events.push_back("failed " + m); });
    ad.OnAdOpening.Subscribe([this] { events.push_back("opened"); });
    ad.OnAdRewarded.Subscribe([this](const Reward&) { events.push_back("rewarded"); });
    ad.OnAdClosed.Subscribe([this] { events.push_back("closed"); });
  }
};
using Events = std::vector<std::string>;

class AdNetworkTest : public AdFixture {
 protected:
  // Returns an advert ready to show. The 0.6 s run outlasts the default load delay: the fill test
  // finds no answer after 0.4 s and one by 0.6 s. The load leaves "loaded" in rec, so expected
  // lists in the callers start with it.
  std::shared_ptr<InterstitialAd> LoadedInterstitial() {
    auto ad = InterstitialAd::Create("unit");
    rec.Watch(*ad);
    ad->LoadAd({});
    Run(0.6f);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  // Works on the engine's one shared video, so a second call in a test would subscribe rec again
  // and record its events twice. Settings such as videoSeconds have to be configured before this
  // is called.
  std::shared_ptr<RewardBasedVideoAd> LoadedVideo() {
    auto video = RewardBasedVideoAd::Instance();
    rec.Watch(*video);
    video->LoadAd({}, "unit");
    Run(0.6f);
    EXPECT_TRUE(video->IsLoaded());
    return video;
  }
  Recorder rec;
};

// Checks both sides of the default delay, 0.4 s and then 0.4 + 0.2 = 0.6 s, for each way a load
// can end. Only the case with fill and network leaves the advert loaded.
TEST_F(AdNetworkTest, LoadAnswersAfterTheDelayAccordingToFillAndNetwork) {
  struct Case {
    bool fill, reachable;
    Events expected;
  } cases[] = {
      {true, true, {"loaded"}},
      {false, true, {"failed No fill"}},
      {true, false, {"failed Network error"}},
  };
  for (const Case& c : cases) {
    AdNetwork::Configure({.fill = c.fill});
    Platform::OverrideNetworkReachable(c.reachable);
    // Declared before the advert, so it is destroyed after it and the handlers don't outlive their
    // recorder.
    Recorder r;
    auto ad = InterstitialAd::Create("unit");
    r.Watch(*ad);
    ad->LoadAd({});
    Run(0.4f);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    Run(0.2f);
    EXPECT_EQ(r.events, c.expected);
    EXPECT_EQ(ad->IsLoaded(), c.fill && c.reachable);
  }
}

TEST_F(AdNetworkTest, LoadDelayIsASetting) {
  AdNetwork::Configure({.loadDelay = 2});
  auto ad = InterstitialAd::Create("unit");
  ad->LoadAd({});
  // Straddles the configured 2 s: nothing at 1.9, loaded by 2.1.
  Run(1.9f);
  EXPECT_FALSE(ad->IsLoaded());
  Run(0.2f);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, EventsArriveInTheFrameLoopNeverInsideACall) {
  // With no delay the answer is due at once, so only the hand-over to the frame loop keeps it out
  // of LoadAd itself.
  AdNetwork::Configure({.loadDelay = 0});
  auto ad = InterstitialAd::Create("unit");
  rec.Watch(*ad);
  ad->LoadAd({});
  EXPECT_TRUE(rec.events.empty());
  // A handler that shows at once only sees its "opened" in a later frame.
  ad->OnAdLoaded.Subscribe([&] {
    // The recorder subscribed first, so it has already noted "loaded" when this handler runs. Show
    // covers the game immediately but must leave "opened" for the next step.
    ad->Show();
    EXPECT_EQ(rec.events, Events{"loaded"});
  });
  engine.Step(kFrame);
  EXPECT_EQ(rec.events, Events{"loaded"});
  EXPECT_TRUE(covered());
  engine.Step(kFrame);
  EXPECT_EQ(rec.events, (Events{"loaded", "opened"}));
}

// Counts the frames in which the game's components ran, and what they had heard by then.
struct Probe : Component {
  // Must be set before the first frame, because FrameUpdate dereferences it unchecked. The tests
  // assign it right after AddComponent.
  std::vector<std::string>* events = nullptr;
  // One entry per frame run: the size counts the frames, and the value is how many events had
  // arrived by then.
  std::vector<size_t> seen;
  void FrameUpdate() override { seen.push_back(events->size()); }
};

TEST_F(AdNetworkTest, EventsReachTheGameBeforeItsComponentsRun) {
  engine.scenes().Register("Probe", [](Scene&) {});
  engine.scenes().LoadSceneNow("Probe");
  auto& probe = engine.scenes().active()->root().CreateChild("probe").AddComponent<Probe>();
  probe.events = &rec.events;
  auto ad = InterstitialAd::Create("unit");
  rec.Watch(*ad);
  ad->LoadAd({});
  // Stops at the frame that recorded the first event, so the probe's last entry belongs to that
  // same frame. The limit of 60 keeps a missing answer from looping forever.
  for (int i = 0; i < 60 && rec.events.empty(); ++i) engine.Step(kFrame);
  // In the frame that delivered "loaded", the component already saw it.
  ASSERT_EQ(rec.events, Events{"loaded"});
  // Had components run before the events were delivered, this entry would be 0.
  EXPECT_EQ(probe.seen.back(), 1u);
}

TEST_F(AdNetworkTest, TheGameStandsStillWhileAFullScreenAdvertCoversIt) {
  auto ad = LoadedInterstitial();
  engine.scenes().Register("Probe", [](Scene&) {});
  engine.scenes().LoadSceneNow("Probe");
  auto& probe = engine.scenes().active()->root().CreateChild("probe").AddComponent<Probe>();
  probe.events = &rec.events;
  bool delayedCallRan = false;
  // Due after 0.5 s of game time, well inside the 2.1 s the advert stays up, so it would fire if
  // the scheduler followed real time.
  engine.scheduler().Invoke(probe, "Later", 0.5f, [&] { delayedCallRan = true; });
  engine.Step(kFrame);
  ad->Show();
  const size_t framesRun = probe.seen.size();
  const double gameTime = engine.time().time(), realTime = engine.time().unscaledTime();
  Run(2.1f);
  EXPECT_EQ(probe.seen.size(), framesRun + 1) << "only the first covered frame";
  EXPECT_FALSE(delayedCallRan);
  // Game time moves by the one frame that still ran after Show, while the unscaled clock below
  // moves by the full 2.1 s.
  EXPECT_NEAR(engine.time().time(), gameTime + kFrame, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime(), realTime + 2.1, 0.02);
  EXPECT_TRUE(overlay()->closeVisible()) << "the advert counts real time";
  TapClose();
  // Less than 0.5 s of the delayed call is left, so 0.6 s of resumed play is enough to fire it.
  Run(0.6f);
  EXPECT_GT(probe.seen.size(), framesRun + 30);
  EXPECT_TRUE(delayedCallRan);
}

TEST_F(AdNetworkTest, InterstitialCloseControlAppearsOnlyAfterTwoSeconds) {
  auto ad = LoadedInterstitial();
  ad->Show();
  engine.Step(kFrame);
  ASSERT_TRUE(covered());
  EXPECT_FALSE(ad->IsLoaded());  // a shown advert is used up
  Run(1.8f);
  EXPECT_FALSE(overlay()->closeVisible());
  // Both ways of closing are tried before the two seconds are up, and neither may work or be
  // remembered for later.
  TapClose();
  Back();
  engine.Step(kFrame);
  EXPECT_TRUE(covered());
  Run(0.2f);
  EXPECT_TRUE(overlay()->closeVisible());
  TapClose();
  EXPECT_FALSE(covered());
  // The cover is gone already, but "closed" is delivered by the frame loop and needs one more
  // step.
  engine.Step(kFrame);
  EXPECT_EQ(rec.events, (Events{"loaded", "opened", "closed"}));
}

TEST_F(AdNetworkTest, CloseNeedsATapOnTheControlOrTheBackKey) {
  auto ad = LoadedInterstitial();
  ad->Show();
  // Past the two seconds, so a tap that fails to close fails because of where it landed, not
  // because it came too early.
  Run(2.1f);
  Tap({360, 640});  // the middle of the advert
  EXPECT_TRUE(covered());
  // Down on the control, up elsewhere: no tap.
  Down(overlay()->CloseScreenPosition());
  engine.Step(kFrame);
  Up({360, 640});
  engine.Step(kFrame);
  EXPECT_TRUE(covered());
  Back();
  engine.Step(kFrame);
  EXPECT_FALSE(covered());
}

TEST_F(AdNetworkTest, TestAdvertCoversTheGameWithItsTexts) {
  auto ad = LoadedInterstitial();
  ad->Show();
  SceneObject& root = overlay()->object();
  EXPECT_EQ(root.parent(), &engine.scenes().persistentRoot());
  // Being the last child of the persistent root puts the advert above what else is kept there.
  EXPECT_EQ(root.siblingIndex(), engine.scenes().persistentRoot().childCount() - 1);
  ASSERT_NE(root.FindDeep("Title"), nullptr);
  EXPECT_EQ(root.FindDeep("Title")->GetComponent<Text>()->text, "Test advert");
  EXPECT_EQ(root.FindDeep("Kind")->GetComponent<Text>()->text, "Interstitial");
  Vec2 panel = root.FindDeep("Panel")->rect().size();
  // The middle of the advert is tapped at {360, 640} elsewhere, half of 720 by 1280, so a smaller
  // panel would leave part of the game uncovered.
  EXPECT_GE(panel.x, 720);
  EXPECT_GE(panel.y, 1280);
}

TEST_F(AdNetworkTest, InputIsHiddenFromTheGameUnderAnAdvertAndComesBackAfter) {
  auto ad = LoadedInterstitial();
  ad->Show();
  // Blocked as soon as Show returns, before a frame has run, so no touch slips through in between.
  EXPECT_TRUE(engine.input().blocked);
  Down({100, 100});
  engine.Step(kFrame);
  // The game-facing count hides the finger while the raw count still reports it.
  EXPECT_EQ(engine.input().touchCount(), 0);
  EXPECT_EQ(engine.input().rawTouchCount(), 1);
  Up({100, 100});
  Run(2.1f);
  // The closing finger is still held back in the frame the advert goes.
  Down(overlay()->CloseScreenPosition());
  engine.Step(kFrame);
  Up(overlay()->CloseScreenPosition());
  engine.Step(kFrame);
  EXPECT_FALSE(covered());
  EXPECT_TRUE(engine.input().blocked);
  EXPECT_EQ(engine.input().touchCount(), 0);
  // Input is released one frame after the cover goes. Releasing it together with the cover would
  // let the game see the closing touch.
  engine.Step(kFrame);
  EXPECT_FALSE(engine.input().blocked);
  Down({100, 100});
  engine.Step(kFrame);
  EXPECT_EQ(engine.input().touchCount(), 1);
}

TEST_F(AdNetworkTest, VideoWatchedToTheEndRewardsOnceThenCloses) {
  auto video = LoadedVideo();
  video->Show();
  engine.Step(kFrame);
  auto* countdown = overlay()->object().FindDeep("Countdown")->GetComponent<Text>();
  // The remaining time is rounded up: just under 5 s is left after one frame, shown as 5, and just
  // under 2.5 s after the next run, shown as 3.
  EXPECT_EQ(countdown->text, "Reward in 5 s");
  EXPECT_TRUE(overlay()->closeVisible());  // leaving early is allowed, for nothing
  Run(2.5f);
  EXPECT_EQ(countdown->text, "Reward in 3 s");
  // Brings the total to one frame more than 5 s, so the video ends and closes without a tap.
  Run(2.5f);
  EXPECT_FALSE(covered());
  // Leaves time for a second reward or close to show up in the list if one were raised.
  Run(1);
  EXPECT_EQ(rec.events, (Events{"loaded", "opened", "rewarded", "closed"}));
  EXPECT_FALSE(video->IsLoaded());
}

TEST_F(AdNetworkTest, VideoClosedEarlyGrantsNothing) {
  auto video = LoadedVideo();
  video->Show();
  // Half a second short of the reward.
  Run(4.5f);
  TapClose();
  EXPECT_FALSE(covered());
  // Runs past the 5 s mark, where a countdown still going after the close would grant the reward.
  Run(2);
  EXPECT_EQ(rec.events, (Events{"loaded", "opened", "closed"}));
}

TEST_F(AdNetworkTest, VideoLengthIsASettingAndRunsOnRealTime) {
  AdNetwork::Configure({.videoSeconds = 1});
  auto video = LoadedVideo();
  // Game time stands still at scale 0, so the one-second video can finish only if it counts
  // unscaled time.
  engine.time().setTimeScale(0);  // the game paused behind the advert
  video->Show();
  Run(1.1f);
  EXPECT_FALSE(covered());
  engine.Step(kFrame);
  EXPECT_EQ(rec.events, (Events{"loaded", "opened", "rewarded", "closed"}));
}

TEST_F(AdNetworkTest, ShowWithoutALoadedAdvertDoesNothing) {
  auto ad = InterstitialAd::Create("unit");
  rec.Watch(*ad);
  ad->Show();
  // The video isn't watched by rec, so the checks on the cover and on blocked input are what speak
  // for it.
  RewardBasedVideoAd::Instance()->Show();
  Run(1);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(engine.input().blocked);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(AdNetworkTest, OnlyOneAdvertCoversTheGameAtATime) {
  auto ad = LoadedInterstitial();
  auto video = LoadedVideo();
  ad->Show();
  video->Show();
  EXPECT_TRUE(video->IsLoaded());  // kept for a later show
  EXPECT_EQ(Log::Count("another advert is on screen"), 1);
  // Pressed within the first two seconds, this one doesn't close the advert; the press after 2.1 s
  // does. Of the two steps that follow, the first removes the cover and the second releases the
  // input.
  Back();
  Run(2.1f);
  Back();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(covered());
  EXPECT_FALSE(engine.input().blocked);
}

TEST_F(AdNetworkTest, DestroyedInterstitialRaisesNothingMore) {
  auto ad = InterstitialAd::Create("unit");
  rec.Watch(*ad);
  ad->LoadAd({});
  // Called while the answer is still pending, and the run below lasts well beyond the delay.
  ad->Destroy();
  Run(1);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, DroppingAnAdvertDuringItsOwnEventIsSafe) {
  auto ad = InterstitialAd::Create("unit");
  int loaded = 0;
  // The handler drops the test's only reference while the advert is still raising the event, so
  // the object and its handler list have to last until the call returns.
  ad->OnAdLoaded.Subscribe([&] {
    ++loaded;
    ad.reset();  // as a manager replacing its advert from a handler
  });
  ad->LoadAd({});
  Run(1);
  EXPECT_EQ(loaded, 1);
}

// Uses no fixture because it builds two engines itself, one after the other.
TEST(AdNetworkLifetime, EachEngineHasItsOwnNetworkAndVideo) {
  std::shared_ptr<RewardBasedVideoAd> first;
  {
    Engine engine;
    MobileAds::Initialize("app");
    EXPECT_EQ(MobileAds::appId(), "app");
    first = RewardBasedVideoAd::Instance();
    // Left pending on purpose: the first engine goes before the load is answered.
    first->LoadAd({}, "unit");
    EXPECT_EQ(RewardBasedVideoAd::Instance(), first);
  }
  EXPECT_EQ(AdNetwork::Get(), nullptr);
  Engine engine;
  auto second = RewardBasedVideoAd::Instance();
  ASSERT_NE(second, nullptr);
  // The first video is still held here, so its address can't have been reused and different
  // pointers mean different objects.
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->IsLoaded());
}

}  // namespace
