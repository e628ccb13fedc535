// The settings' own switches and the screens laid over them: statistics, the theme picker
// and replaying the tutorial.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/data/PlayerSettings.h"
#include "game/data/Statistics.h"
#include "game/screens/BasePanel.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/GamePanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/ScreenFixture.h"
#include "scenes/SettingsScreens.h"

namespace {

// Inside these tests the plain name SettingsScreens means this fixture, so the production code of
// the same name has to be reached as ::SettingsScreens.
class SettingsScreens : public ScreenFixture {
 protected:
  // Goes to the settings by way of the menu, as a player would, so every test begins with a live
  // menu to return to. A failed ASSERT here leaves only this helper: the failure is recorded and
  // the calling test runs on.
  void OpenSettings() {
    Open();
    Tap("MenuPanel/NextPanel");
    ASSERT_TRUE(Shown("SettingPanel/card/OnClose"));
  }
};

TEST_F(SettingsScreens, EachSwitchFlipsItsOwnKeyAndLeavesThePartsKeysAlone) {
  OpenSettings();
  // The fallback of -1 makes the closing comparison work whether or not a sound value is stored; a
  // switch that wrote the wrong key would change it.
  const int sound = prefs->GetInt("SoundValue", -1);
  // def is the value in force while nothing is stored. With def 0 the first tap must store 1 and
  // label the switch "ON", and the second must store 0.
  const struct {
    const char* button;
    const char* key;
    int def;
  } cases[] = {
      {"colourMarksRow/OnColourMarksSwitch", PlayerSettings::kColourMarksKey, 0},
      {"reduceMotionRow/OnReduceMotionSwitch", PlayerSettings::kReduceMotionKey, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_FALSE(prefs->Has(c.key)) << "nothing stored before a choice";
    Tap(std::string("SettingPanel/card/") + c.button);
    EXPECT_EQ(prefs->GetInt(c.key, -1), 1 - c.def);
    EXPECT_EQ(TextOf(std::string(c.button) + "/label"), c.def ? "OFF" : "ON");
    // Switching back writes the default out instead of removing the key: a removed key would read
    // as the fallback -1 here.
    Tap(std::string("SettingPanel/card/") + c.button);
    EXPECT_EQ(prefs->GetInt(c.key, -1), c.def);
  }
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), sound);
}

TEST_F(SettingsScreens, VibrationShowsOnlyWherePlatformCanVibrate) {
  OpenSettings();
  EXPECT_FALSE(Shown("vibrationRow")) << "no vibration on the desktop";
  // This flag is static and outlives the test, so it is put back to false at the end; otherwise a
  // later test would find the row shown. The row follows the flag only once a frame has run.
  PlayerSettings::canVibrate = true;
  Step();
  EXPECT_TRUE(Shown("vibrationRow"));
  EXPECT_TRUE(PlayerSettings::Vibration()) << "on by default";
  Tap("vibrationRow/OnVibrationSwitch");
  EXPECT_EQ(prefs->GetInt(PlayerSettings::kVibrationKey, -1), 0);
  // Overwrites the 0 the tap has just stored, so a true reading now can't be left over from the
  // player's choice.
  prefs->SetInt(PlayerSettings::kVibrationKey, 7);
  EXPECT_TRUE(PlayerSettings::Vibration()) << "a tampered value reads as the default";
  PlayerSettings::canVibrate = false;
}

// Without vibration the card is the one it would be with the row, less the row: the same room
// between the switches and the buttons and round the edges, centred.
TEST_F(SettingsScreens, ARowLeftOutLeavesNoGapAndTheCardClosesUpCentred) {
  OpenSettings();
  const auto y = [this](const char* path) { return Get(path).rect().WorldCenter().y; };
  // Six measures: card top to title, last switch to the statistics button, that button to the
  // close button, card height, card centre, shadow height. The first three are distances, so they
  // stay equal even though everything moves when the card changes height.
  const auto layout = [&] {
    const float cardTop = y("SettingPanel/card") + Get("SettingPanel/card").rect().size().y / 2;
    return std::vector<float>{cardTop - y("card/title"), y("card/reduceMotionRow") - y("OpenStatistics"),
                              y("card/OpenStatistics") - y("card/OnClose"),
                              Get("SettingPanel/card").rect().size().y, y("SettingPanel/card"),
                              Get("SettingPanel/cardShadow").rect().size().y};
  };
  Run(1);  // the card has grown in
  const std::vector<float> without = layout();
  PlayerSettings::canVibrate = true;
  Step();
  const std::vector<float> with = layout();
  PlayerSettings::canVibrate = false;
  Step();
  // Compared exactly, not nearly: adding and removing the row must leave no drift behind.
  EXPECT_EQ(layout(), without) << "back as it was once the row goes again";
  ASSERT_EQ(with.size(), 6u);
  for (int i : {0, 1, 2}) EXPECT_FLOAT_EQ(without[i], with[i]) << "room " << i;
  EXPECT_FLOAT_EQ(with[3] - without[3], ::SettingsScreens::kRowHeight) << "a row shorter";
  EXPECT_FLOAT_EQ(with[5] - without[5], ::SettingsScreens::kRowHeight) << "and its shadow";
  EXPECT_FLOAT_EQ(without[4], with[4]) << "still centred";
}

TEST_F(SettingsScreens, OverlaysOpenOverTheSettingsAndTheBackKeyClosesThemFirst) {
  OpenSettings();
  // Kept to show that an overlay is laid over the settings without going through a panel switch,
  // which would change it.
  BasePanel* before = Ui().prePanel;
  for (const char* open : {"OpenStatistics", "OpenThemes"}) {
    SCOPED_TRACE(open);
    Tap(std::string("SettingPanel/card/") + open);
    EXPECT_TRUE(Shown("SettingPanel/card/OnClose")) << "the settings stay under it";
    // Closes the overlay only. The next pass, and the last Back after the loop, both rely on the
    // settings being open and uncovered again.
    Back();
    EXPECT_TRUE(Shown("SettingPanel/card/OnClose"));
    EXPECT_FALSE(Shown("StatisticsView/card") || Shown("ThemePicker/card"));
    EXPECT_EQ(Ui().prePanel, before) << "no panel switch";
  }
  Back();
  EXPECT_TRUE(Shown("Canvas/MenuPanel")) << "the settings still return to the menu";
}

TEST_F(SettingsScreens, AThemePickDoesWhatTheThemeButtonDoesWithThatTheme) {
  OpenSettings();
  Tap("SettingPanel/card/OpenThemes");
  EXPECT_TRUE(Shown("ThemePicker/card/theme0/chosen"));
  Tap("ThemePicker/card/theme2/Pick");
  const GameUser& user = GameUser::Instance();
  EXPECT_EQ(user.nowTheme, 2);
  EXPECT_TRUE(user.forceTheme);
  EXPECT_TRUE(Shown("ThemePicker/card/theme2/chosen"));
  EXPECT_FALSE(Shown("ThemePicker/card/theme0/chosen"));
  EXPECT_EQ(Ui().bkgPanel->bkgImgs[0]->sprite, "bg2");
  // Looks in the stored text itself, with no save asked for by the test, so the pick must have
  // written it.
  EXPECT_NE(prefs->GetString("key_useInfo").find("\"nowTheme\":2"), std::string::npos)
      << "saved, so the next start keeps it";
}

TEST_F(SettingsScreens, ReplayingTheTutorialClearsTheSavedGameAndStartsAtItsFirstBoard) {
  // A player past the tutorial with a board and a record, set before the screens open. Each value
  // differs from what the replay must leave, so a reset that was skipped would show.
  GameUser::Instance().guideStep = 4;
  GameUser::Instance().lastGames = std::vector<int>(42, 1);
  GameUser::Instance().lastRecord = 4321;
  OpenSettings();
  Tap("SettingPanel/card/OnReplayTutorial");
  ASSERT_TRUE(Shown("ReplayConfirm/card/OnReplay")) << "a kept board is not given up unasked";
  // Declining comes first, to show that the question alone costs the player nothing; the second
  // round accepts.
  Tap("ReplayConfirm/card/Close");
  EXPECT_EQ(GameUser::Instance().lastGames.size(), 42u) << "kept";
  Tap("SettingPanel/card/OnReplayTutorial");
  Tap("ReplayConfirm/card/OnReplay");
  EXPECT_TRUE(Shown("Canvas/GamePanel"));
  const GameUser& user = GameUser::Instance();
  EXPECT_EQ(user.guideStep, 0);
  EXPECT_TRUE(user.lastGames.empty());
  EXPECT_EQ(Ui().gamePanel->targetScore, 0);
  ASSERT_NE(Game::main, nullptr);
  EXPECT_TRUE(Game::main->isGuide);
  EXPECT_EQ(Game::main->guideDot.size(), 2u) << "the first tutorial board: two dots of 2";
  // Gives a level-up time to appear if the old record were still counted against the target of 0.
  Run(0.5f);
  EXPECT_EQ(Level(), 0) << "no level-up is owed";
}

TEST_F(SettingsScreens, DamagedStatisticsReadAsZero) {
  // Trailing text and a negative number each spoil only their own key: "12x" isn't read as 12, and
  // the good "9" still comes through.
  prefs->SetString(Statistics::kMergesKey, "12x");
  prefs->SetString(Statistics::kGamesKey, "-4");
  prefs->SetString(Statistics::kLongestChainKey, "9");
  const Statistics s = Statistics::Load();
  EXPECT_EQ(s.merges, 0);
  EXPECT_EQ(s.gamesPlayed, 0);
  EXPECT_EQ(s.longestChain, 9);
  EXPECT_EQ(s.HighestDot(), "-");
  // With no games counted, the average must come out as 0 and not divide by the number of games.
  EXPECT_EQ(s.AverageScore(), 0);
}

}  // namespace
