// One scripted run through every screen a player meets, with a screenshot of
// each (kept when HEXDOTS_SHOTS names a folder): menu, settings, the exit
// prompt, the advert at the start, the tutorial, the game, pause, the help
// choices after a rewarded video, and the result of a game played to its end.
#include <gtest/gtest.h>

#include <random>

#include "app/playthrough/LiveRun.h"

namespace fs = std::filesystem;
using namespace playthrough;

namespace {

class EveryScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = RunFolder("hexdots_every_screen");
    shots_ = ShotFolder(dir_);
    run_ = std::make_unique<LiveRun>(dir_ / "data", "fill");
    ASSERT_TRUE(run_->ok());
  }
  void TearDown() override {
    run_->Quit(t_ + 0.1);
    EXPECT_EQ(run_->Wait(), 0) << "every scripted command found its object";
    run_.reset();
    fs::remove_all(dir_ / "data");
  }

  // Shoots the screen and checks that the object the screen is about shows.
  void Shot(const std::string& file, const std::string& mustShow) {
    json dump = run_->Dump(t_);
    EXPECT_TRUE(Shows(dump, mustShow)) << file << ": " << mustShow << " is not on screen";
    run_->Send(t_, "screenshot " + (shots_ / file).string());
  }
  void Click(const std::string& path, double wait = 0.8) {
    run_->Send(t_, "click " + path);
    t_ += wait;
  }
  void Back(double wait = 0.5) {
    run_->Send(t_, "key back");
    t_ += wait;
  }
  // Waits out a test advert (the close control shows after a while) and closes it.
  void CloseAdvertIfShown(const json& dump) {
    if (!Shows(dump, "TestAdvert")) return;
    t_ += 2.5;
    Click("TestAdvert/Panel/Close", 0.5);
  }

  double t_ = 0.5;
  fs::path dir_, shots_;
  std::unique_ptr<LiveRun> run_;
};

}  // namespace

TEST_F(EveryScreen, AScriptedRunReachesAndDrawsEachScreen) {
  Shot("01-menu.png", "MenuPanel");
  Click("MenuPanel/NextPanel");
  Shot("02-settings.png", "SettingPanel");
  Click("OnClose");
  Back();
  if (!Shows(run_->Dump(t_), "exitMenu")) Back();  // the first press may hide the promotion grid
  Shot("03-exit-prompt.png", "exitMenu");
  Click("NoQuit");

  Click("OnStart", 1.0);
  Shot("04-advert.png", "TestAdvert");
  CloseAdvertIfShown(run_->Dump(t_));

  for (int step = 0; step < 4; ++step) {
    json dump = run_->Dump(t_);
    std::vector<Dot> chain = TutorialChain(BoardDots(dump));
    ASSERT_GE(chain.size(), 2u) << "tutorial board " << step;
    if (step == 1) Shot("05-tutorial.png", "guideHand");
    t_ = Drag(*run_, t_ + 0.1, chain) + 1.6;
  }
  t_ += 2;
  Shot("06-game.png", "labNow");
  Click("OnPause");
  Shot("07-pause.png", "PausePanel/NativeAdsMethod/nativeObject");
  Click("OnResume");

  Click("ShowAd", 6.5);  // the rewarded video runs to its end
  Shot("08-help-choices.png", "lightGo");
  Click("OnLight");

  // Plays pairs of equal neighbours until the board is stuck and the result shows.
  std::mt19937 pick(11);
  bool ended = false;
  for (int move = 0; move < 600 && !ended; ++move) {
    json dump = run_->Dump(t_);
    CloseAdvertIfShown(dump);  // a level-up brings one
    if ((ended = Shows(dump, "PassPanel"))) break;
    std::vector<std::pair<Dot, Dot>> pairs;
    for (const Dot& a : BoardDots(dump))
      for (const Dot& b : BoardDots(dump)) {
        float d = std::hypot(a.x - b.x, a.y - b.y);
        if (a.label == b.label && d > 80 && d < 110) pairs.push_back({a, b});
      }
    if (pairs.empty()) {
      t_ += 0.5;  // dots still falling, or the end is on its way
      continue;
    }
    auto [from, to] = pairs[pick() % pairs.size()];
    t_ = Drag(*run_, t_, {from, to}) + 0.9;
  }
  ASSERT_TRUE(ended) << "the game did not end";
  t_ += 2;  // the score counts up
  EXPECT_TRUE(Shows(run_->Dump(t_), "PassPanel/panel/NativeUnifiedUI"))
      << "the result's native advert";
  Shot("09-result.png", "labBest");
}
