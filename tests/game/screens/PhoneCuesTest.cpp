// A phone's cues: a vibration on a merge, a longer one on a level-up and at the game's end, none
// with the switch off or on a device that cannot vibrate, the screen kept on while a game runs
// only, and what a screen reader is given to read.
#include <string>
#include <vector>

#include "engine/core/PlatformServices.h"
#include "engine/prefs/PrefsFile.h"
#include "game/audio/PhoneCues.h"
#include "game/data/PlayerSettings.h"
#include "game/screens/ScreenFixture.h"
#include "platform/desktop/DesktopPlatform.h"

namespace {

// A phone that keeps the cues it is given; the rest is the desktop's.
class RecordingPhone : public engine::DesktopPlatform {
 public:
  std::unique_ptr<engine::PrefsFile> MakePrefsFile() override { return nullptr; }
  bool canVibrate() const override { return true; }
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void KeepScreenOn(bool on) override { screenOn.push_back(on); }
  void Announce(const std::string& text) override { spoken.push_back(text); }

  std::vector<int> vibrations;
  std::vector<bool> screenOn;
  std::vector<std::string> spoken;
};

class PhoneCuesTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    PhoneCues::KeepScreenOn(false);  // what an earlier test left
    desktop_ = engine::InstalledPlatform();
    engine::InstallPlatform(&phone);
    PlayerSettings::canVibrate = true;  // as the browser sets it where the page can vibrate
  }
  void TearDown() override {
    PlayerSettings::canVibrate = false;
    engine::InstallPlatform(desktop_);
    ScreenFixture::TearDown();
  }
  // Two equal dots one above the other in the far left column are neighbours.
  void MergeAPair() {
    Dot* low = Board().dots[0][0];
    Dot* high = Board().dots[0][1];
    ASSERT_TRUE(low && high);
    high->UpdateNumLevel(low->numberLevel);
    Drag({low, high});
  }
  void CrossALevel() {
    GameScreen().nowScore = 1995;
    GameScreen().targetScore = 2000;
    GameScreen().a = GameScreen().b = 0;
    Run(0.5f);
  }

  RecordingPhone phone;

 private:
  engine::PlatformServices* desktop_ = nullptr;
};

TEST_F(PhoneCuesTest, AMergeBuzzesShortlyALevelUpAndTheGameEndLonger) {
  StartGame();
  Run(1.5f);
  MergeAPair();
  EXPECT_EQ(phone.vibrations, std::vector<int>{PhoneCues::kMergeMs});
  CrossALevel();
  Board().GameFinish();
  EXPECT_EQ(phone.vibrations,
            (std::vector<int>{PhoneCues::kMergeMs, PhoneCues::kLevelUpMs, PhoneCues::kGameEndMs}));
  EXPECT_GT(PhoneCues::kLevelUpMs, PhoneCues::kMergeMs);
  EXPECT_GT(PhoneCues::kGameEndMs, PhoneCues::kMergeMs);
}

TEST_F(PhoneCuesTest, NoneWithTheSwitchOffOrWhereNothingVibrates) {
  struct Case {
    int stored;  // -1: no entry
    bool vibrates;
    bool expected;
  } cases[] = {{-1, true, true}, {1, true, true}, {0, true, false}, {-1, false, false}};
  for (const Case& c : cases) {
    if (c.stored >= 0) prefs->SetInt(PlayerSettings::kVibrationKey, c.stored);
    PlayerSettings::canVibrate = c.vibrates;
    phone.vibrations.clear();
    PhoneCues::Merged();
    PhoneCues::LevelUp();
    EXPECT_EQ(phone.vibrations.size(), c.expected ? 2u : 0u)
        << "stored " << c.stored << ", vibrates " << c.vibrates;
  }
}

TEST_F(PhoneCuesTest, TheScreenStaysOnWhileAGameRunsAndNotPausedOrOver) {
  StartGame();
  Run(0.5f);
  EXPECT_EQ(phone.screenOn, std::vector<bool>{true});
  Press("GamePanel/OnPause");
  Step();
  EXPECT_EQ(phone.screenOn, (std::vector<bool>{true, false}));
  Run(0.5f);
  Press("PausePanel/card/OnResume");
  Run(0.5f);
  EXPECT_EQ(phone.screenOn, (std::vector<bool>{true, false, true}));
  Board().GameFinish();
  Step();
  EXPECT_EQ(phone.screenOn, (std::vector<bool>{true, false, true, false}));
  Run(2);
  EXPECT_TRUE(Shown("PassPanel"));
  EXPECT_EQ(phone.screenOn.back(), false);
}

TEST_F(PhoneCuesTest, AScreenReaderHearsTheScreenOnTopAndItsSettledScore) {
  StartGame();
  Run(1.5f);
  EXPECT_EQ(phone.spoken, std::vector<std::string>{"Game. Score 0. Level 0"});
  GameScreen().targetScore = 1234;
  Run(0.3f);  // still counting: nothing read yet
  EXPECT_EQ(phone.spoken.size(), 1u);
  Run(2);
  EXPECT_EQ(phone.spoken.back(), "Game. Score 1,234. Level 0");
  const size_t heard = phone.spoken.size();
  Run(2);  // nothing changes, nothing more is read
  EXPECT_EQ(phone.spoken.size(), heard);
  Press("GamePanel/OnPause");
  Run(1.5f);
  EXPECT_EQ(phone.spoken.back(), "Paused. Score 1,234. Level 0");
}

}  // namespace
