// A phone's cues: a vibration on a merge, a longer one on a level-up and at the game's end, none
// with the switch off or on a device that cannot vibrate, and the screen kept on while a game
// runs only.
#include <vector>

#include "engine/core/PlatformServices.h"
#include "engine/prefs/PrefsFile.h"
#include "game/audio/PhoneCues.h"
#include "screens/ScreenFixture.h"

namespace {

// A phone that keeps the cues it is given.
class RecordingPhone : public engine::PlatformServices {
 public:
  std::unique_ptr<engine::PrefsFile> MakePrefsFile() override { return nullptr; }
  bool canVibrate() const override { return vibrates; }
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void KeepScreenOn(bool on) override { screenOn.push_back(on); }

  bool vibrates = true;
  std::vector<int> vibrations;
  std::vector<bool> screenOn;
};

class PhoneCuesTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    PhoneCues::KeepScreenOn(false);  // what an earlier test left
    desktop_ = engine::InstalledPlatform();
    engine::InstallPlatform(&phone);
  }
  void TearDown() override {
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
    if (c.stored >= 0) prefs->SetInt(PhoneCues::kVibrationKey, c.stored);
    phone.vibrates = c.vibrates;
    phone.vibrations.clear();
    EXPECT_EQ(PhoneCues::canVibrate(), c.vibrates);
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

}  // namespace
