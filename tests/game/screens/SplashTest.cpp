// The splash: its timings, the hand-over to "Main", the interstitial after it,
// the rate button; the loading panel's background load.
#include <optional>

#include "BuildSettings.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobManager1.h"
#include "game/loading/Loading.h"
#include "game/loading/LoadingPanel.h"
#include "game/screens/ScreenFixture.h"

namespace {

class Splash : public ScreenFixture {
 protected:
  // The splash built, before its first frame, so a test can set its timings.
  Loading& OpenSplash() {
    // Registration has to come first, since a scene is loaded by its registered name.
    RegisterGameScenes(engine);
    engine.scenes().LoadSceneNow("Splash");
    return *engine.scenes().active()->FindDeep("Loading")->GetComponent<Loading>();
  }
  // The three times run one after another: the wait before the fill, the fill, and the wait after
  // it. With 0.5, 1.5 and 0.5 the fill starts at 0.5, is full at 2.0 and Main may open at 2.5.
  void SetTimings(Loading& loading, float delayStart, float duration, float delay) {
    loading.delayStart = delayStart;
    loading.duration = duration;
    loading.delay = delay;
  }
  double Now() { return engine.time().time(); }
  // A real tap; the splash has no screen manager to ask for the canvas.
  void TapSplash(const std::string& path) {
    // World positions are in canvas units and touches in screen pixels, hence the scale factor.
    const float scale =
        engine.scenes().active()->Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    const engine::Vec2 at = Get(path).rect().WorldCenter() * scale;
    // Press and release go into separate frames, so the button sees one and then the other. The
    // lambda holds its own copy of the position because it runs later, inside Step.
    backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, at); });
    Step();
    backend->pending.push_back([=](engine::Input& in) { in.TouchUp(0, at); });
    Step();
  }
  bool MainActive() {
    return engine.scenes().active() && engine.scenes().active()->name() == "Main";
  }
};

TEST_F(Splash, FillStartsAfterTheFirstWaitIsFullAfterTheFillAndMainMayActivateAfterTheLast) {
  Loading& loading = OpenSplash();
  SetTimings(loading, 0.5f, 1.5f, 0.5f);
  engine::Image& image = *loading.image;
  // Emptied by hand so that the first value above 0 can only come from the splash's own fill.
  image.fillAmount = 0;
  // Each moment is recorded once, on the first frame that shows it. The limit of five seconds ends
  // the loop if Main never opens, and the ASSERT below then reports what was missed.
  std::optional<double> fillStart, full, allowed;
  while (!MainActive() && Now() < 5) {
    Step();
    if (!fillStart && image.fillAmount > 0) fillStart = Now();
    if (!full && image.fillAmount >= 1) full = Now();
    if (!allowed && loading.async && loading.async->allowSceneActivation) allowed = Now();
  }
  ASSERT_TRUE(fillStart && full && allowed);
  // A moment is noticed only after the frame that brings it, so it may be off by one frame; the
  // extra hundredth absorbs rounding.
  EXPECT_NEAR(*fillStart, 0.5, kFrame * 1.01);
  EXPECT_NEAR(*full, 2.0, kFrame * 1.01);
  EXPECT_NEAR(*allowed, 2.5, kFrame * 1.01);
  EXPECT_TRUE(MainActive()) << "the splash hands over to the main scene";
  EXPECT_TRUE(Shown("MenuPanel"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(Splash, HoldsMainBackUntilTheEnd) {
  Loading& loading = OpenSplash();
  SetTimings(loading, 0.2f, 0.5f, 0.2f);
  // Half a second falls inside the fill, which runs from 0.2 to 0.7, and well before 0.9, when
  // Main may open.
  Run(0.5f);
  ASSERT_TRUE(loading.async);
  EXPECT_FLOAT_EQ(loading.async->progress(), 0.9f) << "built in the background, then held";
  EXPECT_FALSE(MainActive());
  EXPECT_EQ(UIManager::selfInstance, nullptr) << "nothing of the held scene runs yet";
}

TEST_F(Splash, AFramePastTheEndLeavesTheFillAboveOneAndEndsTheLoop) {
  Loading& loading = OpenSplash();
  // The third frame carries the timer to 0.05, past the 0.04 of the fill.
  SetTimings(loading, 0, 0.04f, 1);
  Step(4);
  const float last = loading.image->fillAmount;
  EXPECT_GT(last, 1.f);
  // The last wait of 1 second keeps the splash open through these frames, so its image is still
  // there to read.
  Step(10);
  EXPECT_EQ(loading.image->fillAmount, last) << "the loop has ended";
}

TEST_F(Splash, ANoLengthFillLeavesTheImageAlone) {
  // Zero would divide by nothing and a negative length would run backwards; both must simply skip
  // the fill and still reach Main.
  for (float duration : {0.f, -1.f}) {
    Loading& loading = OpenSplash();
    SetTimings(loading, 0.1f, duration, 0.1f);
    loading.image->fillAmount = 0.3f;
    // The first frame runs before the first check, and the image is read only while Main isn't
    // active, since it belongs to the splash.
    for (Step(); !MainActive() && Now() < 5; Step())
      ASSERT_EQ(loading.image->fillAmount, 0.3f) << duration;
    EXPECT_TRUE(MainActive()) << duration;
  }
}

TEST_F(Splash, SetsNormalSpeedAtItsStart) {
  // Slowed before the splash is built, as an earlier scene might leave it. One frame is then
  // needed, because the speed is set when the component starts and not when it is built.
  engine.time().setTimeScale(0.25f);
  OpenSplash();
  Step();
  EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(Splash, ShowsTheInterstitialLoadedDuringItAsMainOpens) {
  // Configured before the splash opens. The advert is ready after 0.5 s, yet none may show at 1 s:
  // being loaded isn't enough, Main has to open first.
  engine::AdNetwork::Configure({.loadDelay = 0.5f, .fill = true});
  OpenSplash();
  Run(1.f);
  ASSERT_NE(AdmobManager1::Instance(), nullptr);
  EXPECT_EQ(Advert(), nullptr);
  Run(1.5f);
  EXPECT_TRUE(MainActive());
  ASSERT_NE(Advert(), nullptr) << "the advert covers the menu";
  EXPECT_EQ(engine.FindByPathSuffix("AdmobManager1")->GetComponent<AdmobManager1>(),
            AdmobManager1::Instance())
      << "one interstitial manager, the splash's, survives";
}

TEST_F(Splash, WithoutAnAdvertMainOpensPlain) {
  OpenSplash();
  Run(2.5f);
  EXPECT_TRUE(MainActive());
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_TRUE(Shown("MenuPanel/OnStart"));
}

TEST_F(Splash, RateOpensThisApplicationsStorePage) {
  OpenSplash();
  Step();
  TapSplash("Canvas/RateClick");
  // Comparing the whole list also proves that one tap opens one page and nothing else.
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(build::kStoreBase) +
                                              "/store/apps/details?id=" + build::kPackageId}));
}

class LoadingPanelTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    engine.scenes().Register("Target", [](engine::Scene& s) { s.root().CreateChild("here"); });
    engine.scenes().Register("WithPanel", [](engine::Scene& s) {
      s.root().CreateChild("LoadingPanel").AddComponent<LoadingPanel>();
    });
  }
  LoadingPanel& Panel() {
    return *engine.scenes().active()->Find("LoadingPanel")->GetComponent<LoadingPanel>();
  }
};

TEST_F(LoadingPanelTest, NextSceneRecordsTheNameAndLoadsIt) {
  engine.scenes().LoadSceneNow("WithPanel");
  LoadingPanel::NextScene("Target");
  EXPECT_EQ(LoadingPanel::nextScene, "Target");
  Step();
  EXPECT_EQ(engine.scenes().active()->name(), "Target");
}

TEST_F(LoadingPanelTest, ItsStartLoadsTheRecordedSceneAndAllowsItTwoFrameEndsLater) {
  // Set before the scene is loaded, because the panel reads it when it starts. It is static and
  // keeps its value between tests, so each test here sets its own.
  LoadingPanel::nextScene = "Target";
  engine.scenes().LoadSceneNow("WithPanel");
  LoadingPanel& panel = Panel();
  Step();
  ASSERT_TRUE(panel.async_operation);
  EXPECT_FALSE(panel.async_operation->allowSceneActivation) << "one frame end";
  panel.UpdateProgress(0.5f);  // a progress sink that changes nothing
  Step();
  EXPECT_TRUE(panel.async_operation->allowSceneActivation) << "two frame ends";
  // Once allowed, the scene still needs frames to take over.
  Step(3);
  EXPECT_EQ(engine.scenes().active()->name(), "Target");
}

TEST_F(LoadingPanelTest, AnUnknownSceneLogsAndTheOpenSceneStays) {
  LoadingPanel::nextScene = "Nowhere";
  engine.scenes().LoadSceneNow("WithPanel");
  Step(5);
  EXPECT_EQ(engine.scenes().active()->name(), "WithPanel");
  // Five frames but a single message: the failed load isn't tried again each frame.
  EXPECT_EQ(engine::Log::Count("Scene 'Nowhere' is not registered"), 1);
}

}  // namespace
