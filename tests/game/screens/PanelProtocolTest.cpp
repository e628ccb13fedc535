// The panel protocol: switching, delayed actions and scenes, the re-seed timer.
#include <climits>

#include "engine/core/Random.h"
#include "game/loading/LoadingPanel.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/TopPanel.h"
#include "game/screens/ScreenFixture.h"

namespace {

// Notes the frame in which its object was switched off.
class HideProbe : public engine::Component {
 public:
  // Stays at -1 until the object is hidden, which no frame number can match.
  int64_t hiddenFrame = -1;
  void Hidden() override { hiddenFrame = engine::Engine::Get().time().frameCount(); }
};

class PanelProtocol : public ScreenFixture {
 protected:
  // Opens the scene before each test, so the manager exists and the menu is already on screen.
  void SetUp() override {
    ScreenFixture::SetUp();
    Open();
  }
  MenuPanel& Menu() { return *Ui().menuPanel; }
  engine::SceneObject& Settings() { return Ui().settingPanel->object(); }
  // Gives the menu a transition overlay, switched on by its next showing.
  HideProbe& GiveMenuAnOverlay() {
    engine::SceneObject& overlay = Menu().object().CreateChild("switchAnim");
    // The menu was already shown when the scene opened, so it is hidden and shown again below to
    // get another showing. The overlay starts inactive, so the final check proves that this
    // showing switched it on.
    overlay.SetActive(false);
    auto& probe = overlay.AddComponent<HideProbe>();
    Menu().switchAnim = overlay.handle();
    Menu().object().SetActive(false);
    Menu().object().SetActive(true);
    EXPECT_TRUE(overlay.activeSelf());
    return probe;
  }
};

TEST_F(PanelProtocol, NextPanelSwitchesInOneFrameAndRecordsTheLeavingPanel) {
  Menu().NextPanel(&Settings());
  EXPECT_FALSE(Menu().object().activeSelf());
  EXPECT_TRUE(Settings().activeInHierarchy());
  EXPECT_EQ(Ui().prePanel, &Menu());
  EXPECT_FALSE(Menu().isEnd) << "hiding makes a panel idle again";
}

TEST_F(PanelProtocol, ABusyPanelDropsEveryRequest) {
  engine::Scene* scene = engine.scenes().active();
  int runs = 0;
  // Sets the busy flag by hand. The half second of frames after the requests would expose one that
  // was merely delayed instead of dropped.
  Menu().isEnd = true;
  Menu().NextPanel(&Settings());
  Menu().NextFunction([&] { ++runs; });
  Menu().NextScene("Main");
  Step(30);
  EXPECT_TRUE(Menu().object().activeSelf());
  EXPECT_FALSE(Settings().activeSelf());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(engine.scenes().active(), scene);
  EXPECT_EQ(Ui().prePanel, nullptr);
}

TEST_F(PanelProtocol, ASwitchToNoPanelKeepsThisOneOnScreen) {
  Menu().NextPanel(nullptr);
  EXPECT_TRUE(Menu().object().activeSelf()) << "hiding it would leave a blank screen";
  EXPECT_FALSE(Menu().isEnd);
  EXPECT_EQ(Ui().prePanel, nullptr);
  Menu().NextPanel(&Settings());
  EXPECT_TRUE(Settings().activeSelf()) << "the next request still works";
}

TEST_F(PanelProtocol, TwoSwitchesInOneFrameBothHappen) {
  engine::SceneObject& revive = Ui().revivePanel->object();
  Menu().NextPanel(&Settings());
  // The first switch hid the menu, and hiding clears isEnd, so this second request finds an idle
  // panel and is accepted.
  Menu().NextPanel(&revive);
  EXPECT_TRUE(Settings().activeSelf());
  EXPECT_TRUE(revive.activeSelf());
  EXPECT_FALSE(Menu().object().activeSelf());
}

TEST_F(PanelProtocol, NextFunctionWithoutAnOverlayRunsInsideTheCallAndStaysBusy) {
  int runs = 0;
  Menu().NextFunction([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  // Nothing hides the menu here, so isEnd stays set and the second request is dropped.
  EXPECT_TRUE(Menu().isEnd);
  Menu().NextFunction([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST_F(PanelProtocol, AnEmptyActionRunsNothingAndLeavesThePanelBusy) {
  Menu().NextFunction(nullptr);
  Step(30);
  EXPECT_TRUE(Menu().isEnd);
  // The null action still took the busy flag, so this switch is refused and the menu stays.
  Menu().NextPanel(&Settings());
  EXPECT_TRUE(Menu().object().activeSelf());
}

TEST_F(PanelProtocol, NextFunctionWaitsForTheOverlayToLeaveTheScreen) {
  HideProbe& overlay = GiveMenuAnOverlay();
  const double requested = engine.time().time();
  // Negative means the action has not run yet.
  double ranAt = -1;
  int64_t ranInFrame = -1, drawnWhenRun = -1;
  Menu().NextFunction([&] {
    ranAt = engine.time().time();
    ranInFrame = engine.time().frameCount();
    drawnWhenRun = backend->framesDrawn();
  });
  EXPECT_LT(ranAt, 0) << "the action waits for the overlay";
  Step(20);
  ASSERT_GE(ranAt, 0);
  // The small tolerance absorbs rounding in the summed frame times.
  EXPECT_GE(ranAt - requested, BasePanel::outBtnWaitTime - 1e-6);
  EXPECT_EQ(overlay.hiddenFrame, ranInFrame);
  // The two counts agree only once the current frame has been drawn; an action run before drawing
  // would see one drawn frame fewer.
  EXPECT_EQ(drawnWhenRun, ranInFrame) << "the frame without the overlay was drawn first";
  EXPECT_FALSE(overlay.object().activeSelf());
  EXPECT_TRUE(Menu().isEnd);
}

TEST_F(PanelProtocol, HidingThePanelDuringTheWaitCancelsTheAction) {
  GiveMenuAnOverlay();
  int runs = 0;
  Menu().NextFunction([&] { ++runs; });
  Step(2);
  // Two frames are shorter than the overlay's wait, so the action is still pending when the panel
  // goes. The 30 frames after it would be long enough for it to run.
  Menu().object().SetActive(false);
  Step(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(PanelProtocol, NextSceneLoadsTheSceneAtOnceOrAfterTheOverlay) {
  engine.scenes().Register("Other", [](engine::Scene&) {});
  Menu().NextScene("Other");
  EXPECT_EQ(LoadingPanel::nextScene, "Other") << "scene changes go through the loading panel";
  Step();
  ASSERT_NE(engine.scenes().active(), nullptr);
  EXPECT_EQ(engine.scenes().active()->name(), "Other");
  EXPECT_EQ(UIManager::selfInstance, nullptr) << "the manager goes with its scene";

  // The manager went with its scene, so Main must be loaded again before Menu() can be used.
  engine.scenes().LoadSceneNow("Main");
  Step();
  GiveMenuAnOverlay();
  Menu().NextScene("Other");
  // Six frames fall inside the wait; the twelve after them bring the total to 0.3 seconds, past
  // it.
  Run(0.1f);
  EXPECT_EQ(engine.scenes().active()->name(), "Main");
  Run(0.2f);
  EXPECT_EQ(engine.scenes().active()->name(), "Other");
}

TEST_F(PanelProtocol, FiveSecondsOfFramesReseedOnceAndTheTimerRestartsFromZero) {
  // Opening the scene has already stepped a frame, so the timer is set back first. The loop then
  // stops where one more frame would reach the limit.
  Ui().resetRandomTim = 0;
  while (Ui().resetRandomTim + kFrame < UIManager::kReseedSeconds) Step();
  const float before = Ui().resetRandomTim;
  // A copy of the generator taken before the step gives the number the engine would draw next had
  // no new seed been set.
  engine::Random untouched = engine.random();
  Step();
  ASSERT_GT(before, 4.9f);
  EXPECT_EQ(Ui().resetRandomTim, 0.f);
  EXPECT_NE(engine.random().Range(0, INT_MAX), untouched.Range(0, INT_MAX));
  Step();
  EXPECT_FLOAT_EQ(Ui().resetRandomTim, kFrame);
}

// A fresh seed is |GUID hash| + (local ticks mod 1,000,000) / 100; the lowest hash wraps.
TEST_F(PanelProtocol, AFreshSeedAddsTheClockToTheHashMagnitude) {
  // This lies between 0 and 9,999: ticks ending in 1,234,567 give 234,567 / 100 = 2,345. No frame
  // is stepped before FreshSeed runs, so both use the same clock time.
  const int64_t clockPart = engine.clock().Now().ticks % 1'000'000 / 100;
  const std::pair<int32_t, int32_t> cases[] = {
      {5, 5}, {-5, 5}, {0, 0}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const auto& [hash, magnitude] : cases) {
    engine.random().SetSeedSequence(hash);
    // Adding as unsigned lets INT_MAX plus the clock part wrap around, where a signed sum would be
    // undefined.
    const auto expected =
        static_cast<int32_t>(static_cast<uint32_t>(magnitude) + static_cast<uint32_t>(clockPart));
    EXPECT_EQ(UIManager::FreshSeed(), expected) << hash;
  }
}

TEST_F(PanelProtocol, EverySeedButMinusOneReachesTheGeneratorUnchanged) {
  for (int32_t seed : {0, -5, 7, INT_MIN, INT_MAX}) {
    UIManager::UpdateRandomState(seed);
    engine::Random expected;
    expected.InitState(seed);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(engine.random().Range(0, INT_MAX), expected.Range(0, INT_MAX)) << seed;
  }
  // -1 is the one seed not passed on as given, so the draws must differ from a generator seeded
  // with -1.
  UIManager::UpdateRandomState(-1);
  engine::Random minusOne;
  minusOne.InitState(-1);
  EXPECT_NE(engine.random().Range(0, INT_MAX), minusOne.Range(0, INT_MAX));
}

}  // namespace
