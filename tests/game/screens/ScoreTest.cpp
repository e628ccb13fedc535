// The score count, the level bar and its level-ups, the clock, and the number formats.
#include <climits>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/screens/TextFormat.h"
#include "game/screens/ScreenFixture.h"

namespace {

class Score : public ScreenFixture {
 protected:
  // Each test starts one second into a running game with no points scored.
  void SetUp() override {
    ScreenFixture::SetUp();
    StartGame();
    Run(1);
  }
  // Puts the display at `shown` counting towards `target`, with its bands settled.
  void Display(int64_t shown, int64_t target) {
    // Both bands are set to the one the shown score lies in, so the jump itself is no level-up:
    // 2,500 gives 2,500 / 2,000 = 1. The cast to 32 bits matches how the game screen reads the
    // score.
    GameScreen().nowScore = shown;
    GameScreen().targetScore = target;
    GameScreen().a = GameScreen().b = static_cast<int32_t>(shown) / GamePanel::kPointsPerLevel;
  }
};

TEST_F(Score, TheDisplayClosesAFifthOfTheGapEachFrame) {
  Display(1000, 2000);
  // The gaps are 1,000, 800 and 640, and a fifth of each adds 200, 160 and 128.
  const char* first[] = {"1,200", "1,360", "1,488"};
  for (const char* expected : first) {
    Step();
    EXPECT_EQ(TextOf("labNow"), expected);
  }
  int frames = 0;
  while (GameScreen().nowScore != 2000 && frames++ < 100) {
    const int64_t gap = 2000 - GameScreen().nowScore;
    Step();
    // In whole numbers a fifth of a gap below 5 is 0, so without this final jump the display would
    // never arrive. A gap of 11 moves by 2, and the 9 left closes in the next frame.
    if (gap <= 9)
      EXPECT_EQ(GameScreen().nowScore, 2000) << "a gap of " << gap << " closes at once";
    else
      EXPECT_EQ(GameScreen().nowScore, 2000 - gap + gap / 5);
  }
  EXPECT_EQ(TextOf("labNow"), "2,000");
}

TEST_F(Score, CrossingTwoThousandIsOneLevelUp) {
  Display(1000, 2000);
  // Cleared so that the count below holds only the level-ups of this test.
  engine::Log::Clear();
  bool bannerSeen = false;
  while (GameScreen().nowScore != 2000) {
    Step();
    if (GameScreen().a == 1 && !bannerSeen) {
      bannerSeen = true;
      EXPECT_TRUE(Shown("GamePanel/levelUp"));
      // 2,000 is the very start of level 1, so the bar is empty again.
      EXPECT_EQ(GameScreen().fillImage->fillAmount, 0.f);
    }
  }
  Run(1);
  EXPECT_TRUE(bannerSeen);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(engine::Log::Count("Level Up"), 1);
  EXPECT_EQ(TextOf("text1"), "1");
  EXPECT_EQ(TextOf("text2"), "2");
}

TEST_F(Score, TheBarFillsWithProgressInsideTheLevel) {
  Display(2500, 2500);
  Step();
  // 500 of the 2,000 points in this level are done; at 3,999 it is 1,999 of 2,000.
  EXPECT_FLOAT_EQ(GameScreen().fillImage->fillAmount, 0.25f);
  Display(3999, 3999);
  Step();
  EXPECT_NEAR(GameScreen().fillImage->fillAmount, 0.9995f, 1e-6);
}

TEST_F(Score, TheBannerStaysTwoSecondsThenAnInterstitialIsAsked) {
  engine::AdNetwork::Configure({.fill = true});
  Run(1);  // the interstitial loads
  // A gap of 5 closes in a single frame, so the next step crosses 2,000 and raises the banner.
  Display(1995, 2000);
  Step();
  ASSERT_TRUE(Shown("GamePanel/levelUp"));
  // 114 frames stay within the two seconds; the 12 that follow pass the 120th.
  Run(1.9f);
  EXPECT_TRUE(Shown("GamePanel/levelUp"));
  EXPECT_EQ(Advert(), nullptr);
  Run(0.2f);
  EXPECT_FALSE(Shown("GamePanel/levelUp"));
  Step(2);
  EXPECT_NE(Advert(), nullptr);
}

TEST_F(Score, FallingBackBelowABandAfterAnUndoAlsoCountsAsALevelUp) {
  Display(2100, 2100);
  const int level = Level();
  // An undo takes its merge's points back through the score.
  GameScreen().OnTips();
  Board().undoDotList.emplace();
  Board().undoScore = -200;
  Press("undoGo/OnUndo");
  Step();
  // The target is now 1,900, so the gap is -200 and a fifth of it takes 40 off 2,100.
  EXPECT_EQ(GameScreen().nowScore, 2060) << "corrections count down the same way";
  Run(1);
  EXPECT_EQ(GameScreen().nowScore, 1900);
  EXPECT_EQ(GameScreen().a, 0);
  // A band that differs from the one before counts as a level-up whichever way it moved, so
  // falling from 1 to 0 raises the stored level.
  EXPECT_EQ(Level(), level + 1);
}

TEST_F(Score, AResumedGameDoesNotAnnounceItsLevels) {
  struct Case {
    int64_t saved;
    int bandBefore;
    int expectedB;
  } cases[] = {{4100, 0, 2}, {1500, 5, 5}, {0, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Press("GamePanel/OnPause");
    Press("PausePanel/card/OnBack");
    // Both values are set while the menu is up, so the start button resumes from them.
    User().lastRecord = c.saved;
    GameScreen().b = c.bandBefore;
    Press("MenuPanel/OnStart");
    EXPECT_EQ(GameScreen().a, c.saved / 2000);
    EXPECT_EQ(GameScreen().b, c.expectedB);
  }
}

TEST_F(Score, TheDisplayedScoreIsReadInThirtyTwoBits) {
  // One above INT_MAX reads as INT_MIN in 32 bits, and dividing by 2,000 drops the fraction
  // towards zero, giving -1,073,741.
  Display(2147483648LL, 2147483648LL);
  Step();
  EXPECT_EQ(GameScreen().GetEp, INT_MIN);
  EXPECT_EQ(GameScreen().a, -1073741);
}

TEST_F(Score, TheClockRunsOnlyWhileTheBoardPlays) {
  // Seconds are cut, not rounded: one frame makes this about 599.42, still 09:59, and takes 599.99
  // past 600.
  GameScreen().costTim = 599.4f;
  Step();
  EXPECT_EQ(TextOf("labCostTim"), "09:59");
  GameScreen().costTim = 599.99f;
  Step();
  EXPECT_EQ(TextOf("labCostTim"), "10:00");
  Board().GameFinish();
  const float stopped = GameScreen().costTim;
  Step(3);
  EXPECT_EQ(GameScreen().costTim, stopped);
}

TEST(TextFormat, ScoresGroupThousands) {
  // INT64_MIN has no positive counterpart in 64 bits, so simply negating it before grouping would
  // overflow.
  const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                   {7, "7"},
                                                   {999, "999"},
                                                   {1000, "1,000"},
                                                   {1234567, "1,234,567"},
                                                   {-1234, "-1,234"},
                                                   {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(TextFormat::N0(value), text) << value;
}

TEST(TextFormat, TimesReadMinutesAndSeconds) {
  // Minutes do not roll over into hours: 7,500 seconds read 125:00.
  const std::pair<float, const char*> cases[] = {
      {0, "00:00"}, {65.9f, "01:05"}, {599.5f, "09:59"}, {600, "10:00"}, {7500, "125:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TextFormat::Clock(seconds), text) << seconds;
}

}  // namespace
