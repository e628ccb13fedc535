// The menu: themes on fixed dates, the theme button, the back key, sound, rate and settings.
#include <set>

#include "BuildSettings.h"
#include "engine/ui/Image.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/ScreenFixture.h"

namespace {

// Runs the menu from a chosen profile, date and set of preferences, then checks both the screen
// and what was stored. Theme, date and stored sound are set before Open, because the scene reads
// them as it loads; later changes go through the buttons. The theme tests cover the order of
// precedence between a pinned theme, the holiday and a random draw. The rest follow the back key,
// the two sound switches, the store link and the way to the settings and back.
class Menu : public ScreenFixture {
 protected:
  std::string Background() { return Ui().bkgPanel->bkgImgs.front()->sprite; }
  // A best score above zero would allow a random draw at start-up, so a theme that survives does
  // so because it is pinned. `forceChristmas` is left unset, so the holiday may still replace it.
  void PinTheme(int theme) {
    User().bestRecord = 100;
    User().nowTheme = theme;
    User().forceTheme = true;
  }
  bool Stored(const std::string& fragment) {
    // Searches the raw record text, so a fragment must match it to the letter, with no space after
    // the colon.
    return StoredProfile().find(fragment) != std::string::npos;
  }
};

TEST_F(Menu, ANewProfileShowsThemeZero) {
  Open();
  EXPECT_EQ(User().nowTheme, 0);
  EXPECT_EQ(Background(), "bg0");
}

TEST_F(Menu, AfterAScoredGameEachStartDrawsOneOfTheRandomThemes) {
  User().bestRecord = 1;
  Open();
  std::set<int> drawn;
  for (int i = 0; i < 20; ++i) {
    Reopen();
    drawn.insert(User().nowTheme);
    EXPECT_EQ(Background(), "bg" + std::to_string(User().nowTheme));
  }
  // The set is sorted, so its first and last elements are the lowest and highest theme drawn, and
  // two checks bound all twenty draws.
  EXPECT_GE(*drawn.begin(), MenuPanel::kFirstRandomTheme);
  EXPECT_LT(*drawn.rbegin(), Ui().bkgPanel->themeCount);
  EXPECT_GT(drawn.size(), 1u);
}

TEST_F(Menu, TheHolidayThemeOnlyOnItsFourDays) {
  // All four days are tried, then the days just before and after, 21 and 26 December, where an
  // error of one day would show.
  const std::pair<int, int> forced[] = {{12, 22}, {12, 23}, {12, 24}, {12, 25}};
  const std::pair<int, int> ordinary[] = {{12, 21}, {12, 26}, {1, 1}};
  for (auto [month, day] : forced) {
    GameUser::ResetInstance();
    PinTheme(1);
    SetDate(2026, month, day);
    Open();
    EXPECT_EQ(User().nowTheme, MenuPanel::kChristmasTheme) << month << "/" << day;
    EXPECT_EQ(Background(), "bg3");
  }
  for (auto [month, day] : ordinary) {
    GameUser::ResetInstance();
    PinTheme(1);
    SetDate(2026, month, day);
    Open();
    EXPECT_EQ(User().nowTheme, 1) << month << "/" << day;
  }
}

TEST_F(Menu, TheThemeButtonPinsTheChoiceAndNotesTheHolidayWindow) {
  struct Case {
    int month, day;
    bool christmas;
  } cases[] = {{12, 28, true}, {12, 22, true}, {1, 3, true}, {1, 4, false}, {12, 21, false}};
  // The window here runs from 22 December to 3 January, across the turn of the year, and is wider
  // than the four days on which the holiday theme shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    GameUser::ResetInstance();
    // The button saves the profile, so without this the next case would start from the theme
    // pinned by the one before.
    prefs->DeleteAll();
    SetDate(2027, c.month, c.day);
    Open();
    const int before = User().nowTheme;
    Press("TopPanel/OnTheme");
    EXPECT_EQ(User().nowTheme, before + 1);
    EXPECT_EQ(Background(), "bg" + std::to_string(before + 1));
    EXPECT_TRUE(User().forceTheme);
    EXPECT_EQ(User().forceChristmas, c.christmas);
    EXPECT_TRUE(Stored("\"forceTheme\":true"));
    EXPECT_TRUE(Stored(c.christmas ? "\"forceChristmas\":true" : "\"forceChristmas\":false"));
  }
}

TEST_F(Menu, APinnedChoiceOutlastsRandomAndHolidayThemes) {
  User().bestRecord = 100;
  SetDate(2026, 12, 28);
  Open();
  // Pressed on 28 December, inside the window, so the choice is noted with `forceChristmas`. That
  // lets it hold on 24 December of the next year, where a theme pinned without the note gives way
  // to the holiday.
  Press("TopPanel/OnTheme");
  const int chosen = User().nowTheme;
  SetDate(2027, 12, 24);
  for (int i = 0; i < 5; ++i) {
    Reopen();
    EXPECT_EQ(User().nowTheme, chosen);
  }
}

TEST_F(Menu, AStoredThemeOutsideTheTableKeepsTheBackgroundAndTheButtonRecovers) {
  PinTheme(99);
  Open();
  EXPECT_EQ(Background(), "bg0") << "the scene's own picture stays";
  EXPECT_EQ(engine::Log::Count("BkgPanel: no theme 99; background left as it was"), 1);
  // The button starts over at 0 from any value past the table; plain counting would go on to 100,
  // which has no picture either.
  Press("TopPanel/OnTheme");
  EXPECT_EQ(User().nowTheme, 0);
  EXPECT_EQ(Background(), "bg0");
}

TEST_F(Menu, TheThemeButtonWrapsAfterTheLastTheme) {
  Open();
  User().nowTheme = Ui().bkgPanel->themeCount - 1;
  Press("TopPanel/OnTheme");
  EXPECT_EQ(User().nowTheme, 0);
  EXPECT_EQ(Background(), "bg0");
}

TEST_F(Menu, ThemesAreChosenOncePerSceneLoad) {
  User().bestRecord = 100;
  Open();
  // Replaces whatever Open drew. If the menu chose again each time it is shown, coming back from
  // the settings would overwrite this 0.
  User().nowTheme = 0;
  Press("MenuPanel/NextPanel");
  Press("SettingPanel/card/OnClose");
  ASSERT_TRUE(Shown("Canvas/MenuPanel"));
  EXPECT_EQ(User().nowTheme, 0);
}

TEST_F(Menu, BackKeyClosesThePromotionThenAsksBeforeQuitting) {
  Open();
  // Both the promotion and the quit question answer to the back key, and the promotion comes
  // first. With the question open a further back key neither closes it nor quits; only its buttons
  // do.
  Ui().menuPanel->splaceExit->SetActive(true);
  Back();
  EXPECT_FALSE(Shown("MenuPanel/splaceExit"));
  EXPECT_FALSE(Shown("MenuPanel/exitMenu")) << "the first key only closes the promotion";
  Back();
  EXPECT_TRUE(Shown("MenuPanel/exitMenu"));
  Back();
  EXPECT_TRUE(Shown("MenuPanel/exitMenu"));
  EXPECT_FALSE(engine.quitRequested());
  Press("exitMenu/card/NoQuit");
  EXPECT_FALSE(Shown("MenuPanel/exitMenu"));
  EXPECT_FALSE(engine.quitRequested());
  Back();
  Press("exitMenu/card/YesQuit");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Menu, TheSoundSwitchStoresSoundValue) {
  Open();
  // SoundValue is inverted: 0 means sound on and 1 means off. The stored setting beside it holds
  // the plain words, so the two must change in opposite senses.
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), 0);
  Press("MenuPanel/soundOn/OnSoundSwitch");
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_TRUE(Shown("MenuPanel/soundOff"));
  EXPECT_FALSE(Shown("MenuPanel/soundOn"));
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), 1);
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeSound, ""), "false");
  EXPECT_EQ(Sounding("btn"), 0) << "silent once sound is off";
  Press("MenuPanel/soundOff/OnSoundSwitch");
  EXPECT_TRUE(AudioSystem::isSound);
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), 0);
  // The press that turns sound on is heard and the one that turned it off was not, so the switch
  // takes effect before the click is played.
  EXPECT_EQ(Sounding("btn"), 1);
}

TEST_F(Menu, TheMenuShowsTheStoredSoundSwitch) {
  Storage::Init(build::kSigningText);
  // Written before Open, so the menu finds the switch off as it loads and brings SoundValue into
  // line with it.
  Storage::WriteConfig(Storage::TypeSound, "false");
  Open();
  EXPECT_TRUE(Shown("MenuPanel/soundOff"));
  EXPECT_FALSE(Shown("MenuPanel/soundOn"));
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), 1);
}

TEST_F(Menu, RateOpensThisApplicationsStorePage) {
  Open();
  Press("MenuPanel/Rate");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::string(build::kStoreBase) +
                           "/store/apps/details?id=" + engine::Platform::PackageId());
}

TEST_F(Menu, SettingsSwitchSoundAndReturnToTheMenu) {
  Open();
  Press("MenuPanel/NextPanel");
  EXPECT_TRUE(Shown("Canvas/SettingPanel"));
  EXPECT_FALSE(Shown("Canvas/MenuPanel"));
  Press("SettingPanel/card/soundOn/OnSoundSwitch");
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_TRUE(Shown("SettingPanel/card/soundOff"));
  // The two switches share `AudioSystem::isSound` but not this preference: the one in the menu
  // writes it, the one in the settings leaves it at the value the menu stored.
  EXPECT_EQ(prefs->GetInt("SoundValue", -1), 0) << "the settings do not write SoundValue";
  Back();
  EXPECT_FALSE(Shown("Canvas/SettingPanel"));
  EXPECT_TRUE(Shown("Canvas/MenuPanel"));
  EXPECT_TRUE(Shown("MenuPanel/soundOff")) << "the menu shows the switch as it is now";
}

}  // namespace
