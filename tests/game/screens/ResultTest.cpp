// The end of a game: the result panel with its count-up and best score, and the revive countdown.
#include <cmath>

#include "game/screens/PassPanel.h"
#include "game/screens/RevivePanel.h"
#include "game/screens/TextFormat.h"
#include "game/screens/ScreenFixture.h"

namespace {

class Result : public ScreenFixture {
 protected:
  // Plays a game to `score` and lets the board report that no move is left.
  void FinishWith(int64_t score) {
    // The two seconds after the points let the displayed score catch up with its target before the
    // game ends.
    StartGame();
    Run(1);
    GameScreen().AddScore(score);
    Run(2);
    Board().GameFinish();
  }
  // Allows up to half a second for the hand-over. A failed ASSERT in a helper leaves only the
  // helper, so the calling test still goes on.
  void WaitForResult() {
    for (int i = 0; i < 30 && !Shown("Canvas/PassPanel"); ++i) Step();
    ASSERT_TRUE(Shown("Canvas/PassPanel"));
  }
  PassPanel& Pass() { return *Ui().passPanel; }
  bool TitleShown() { return Pass().labTitle->object().activeSelf(); }
  // The result panel keeps isEnd set while it counts, so the flag falling marks the end of the
  // count. The limit of 200 frames is over three seconds, against about one second of counting.
  void WaitForCountUp() {
    WaitForResult();
    for (int i = 0; i < 200 && Pass().isEnd; ++i) Step();
    ASSERT_FALSE(Pass().isEnd);
  }
};

TEST_F(Result, TheResultOpensATenthOfASecondAfterTheGameEnds) {
  FinishWith(1234);
  EXPECT_TRUE(GameScreen().isEnd);
  Press("GamePanel/OnPause");
  EXPECT_FALSE(Shown("Canvas/PausePanel")) << "the game screen is dead while it hands over";
  // Three frames make 0.05 seconds, before the hand-over. The four after them make about 0.117 in
  // all, just past the tenth of a second.
  Run(0.05f);
  EXPECT_TRUE(Shown("Canvas/GamePanel"));
  Run(0.07f);
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_FALSE(Shown("Canvas/GamePanel"));
  EXPECT_EQ(Ui().prePanel, Ui().gamePanel);
}

// The board's end, once scheduled, still fires when the player pauses during the last pulses.
TEST_F(Result, AGameThatEndsUnderThePauseClosesThePause) {
  StartGame();
  Run(1);
  Press("GamePanel/OnPause");
  ASSERT_TRUE(Shown("Canvas/PausePanel"));
  // Called directly, this stands for an end that was scheduled before the pause and fires during
  // it.
  Board().GameFinish();
  WaitForResult();
  EXPECT_FALSE(Shown("Canvas/PausePanel")) << "the pause would stay over the result";
  EXPECT_TRUE(Pass().isEnd) << "the result still counts the score up";
  Back();
  EXPECT_TRUE(Shown("Canvas/PassPanel")) << "the closed pause no longer hears the back key";
  EXPECT_FALSE(Shown("Canvas/GamePanel"));
}

// Paused during the last pulses, then back to the menu: the end reaches a hidden game screen.
TEST_F(Result, AnEndReportedToTheHiddenGameScreenWaitsForTheSavedBoard) {
  StartGame();
  Run(1);
  GameScreen().AddScore(70);
  Run(1);
  Press("GamePanel/OnPause");
  Press("PausePanel/card/OnBack");
  Board().GameFinish();
  // Half a second is well past the usual tenth, so a result that was going to open would be on
  // screen by now.
  Run(0.5f);
  EXPECT_TRUE(Shown("Canvas/MenuPanel"));
  EXPECT_FALSE(Shown("Canvas/PassPanel"));
  Press("MenuPanel/OnStart");
  EXPECT_TRUE(Shown("Canvas/GamePanel"));
  EXPECT_FALSE(GameScreen().isEnd);
  EXPECT_EQ(GameScreen().targetScore, 70) << "the game saved at the pause goes on";
}

TEST_F(Result, TheEndOfAGameKeepsTheBestScoreAndForgetsTheSavedGame) {
  FinishWith(1234);
  WaitForResult();
  EXPECT_EQ(User().bestRecord, 1234);
  EXPECT_EQ(TextOf("labBest"), "BEST SCORE: 1,234");
  // The best score is stored and its label written when the panel opens, while the count is still
  // running and the title hidden.
  EXPECT_FALSE(TitleShown());
  EXPECT_NE(StoredProfile().find("\"bestRecord\":1234"), std::string::npos);
  EXPECT_NE(StoredProfile().find("\"lastGames\":[]"), std::string::npos);
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(GameScreen().a, 0);
  EXPECT_EQ(GameScreen().b, 0);
  // Sending the application to the background must not write the finished board back as a saved
  // game, or the next start would resume it.
  engine.SendApplicationPaused(true);
  EXPECT_NE(StoredProfile().find("\"lastGames\":[]"), std::string::npos)
      << "going to the background on the result saves no game";
}

TEST_F(Result, TheBestLineShowsTheLargerOfScoreAndBest) {
  struct Case {
    int64_t best, score, expectedBest;
    // With -1 as the stored best, even a score of 0 becomes the new record. An equal or lower
    // score leaves the best as it was.
    const char* line;
  } cases[] = {{-1, 0, 0, "BEST SCORE: 0"},
               {5000, 5000, 5000, "BEST SCORE: 5,000"},
               {5000, 100, 5000, "BEST SCORE: 5,000"},
               {5000, 12345, 12345, "BEST SCORE: 12,345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts from a new profile, so the best score of the case before cannot leak in.
    GameUser::ResetInstance();
    User().bestRecord = c.best;
    FinishWith(c.score);
    WaitForResult();
    EXPECT_EQ(User().bestRecord, c.expectedBest);
    EXPECT_EQ(TextOf("labBest"), c.line);
  }
}

TEST_F(Result, TheResultAsksForAnInterstitial) {
  engine::AdNetwork::Configure({.fill = true, .closeDelay = 0});
  StartGame();
  Run(1);
  // Starting a game may bring up an advert of its own. It has to be gone first, so that the advert
  // found at the end belongs to the result.
  if (Advert()) CloseAdvert();
  Run(1);
  ASSERT_EQ(Advert(), nullptr);
  Board().GameFinish();
  WaitForResult();
  Step(2);
  EXPECT_NE(Advert(), nullptr);
}

// A full-screen advert covers the game as a phone's own advert screen does: the game stands
// still under it, so the clock does not run and the result's count waits for the player.
TEST_F(Result, TheGameStandsStillUnderAFullScreenAdvert) {
  engine::AdNetwork::Configure({.fill = true});
  PastTutorial();
  Open();
  // Gives the interstitial a second to load before the start button asks for it, which is why
  // StartGame is not used here.
  Run(1);
  Press("MenuPanel/OnStart");
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  Run(3);
  EXPECT_LT(GameScreen().costTim, 0.1f) << "the clock ran under the advert";
  CloseAdvert();
  Run(1);
  EXPECT_GT(GameScreen().costTim, 0.5f);

  GameScreen().AddScore(900);
  Run(2);
  Board().GameFinish();
  WaitForResult();
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  Run(3);
  // A score of 900 counts in steps of 15, so even one step under the advert would change the text
  // from 0. Three seconds would otherwise cover the whole count.
  EXPECT_EQ(Pass().labNow->text, "0") << "the count ran under the advert";
  CloseAdvert();
  WaitForCountUp();
  EXPECT_EQ(Pass().labNow->text, "900");
}

// Every drawn frame of the count: the steps 0/60 to 60/60, then the exact score with the title.
TEST_F(Result, TheCountUpShowsSixtyOneStepsThenTheScore) {
  // 60 moves by one a step; 7 repeats numbers, as step 8 gives 0.93, shown as 0, and step 9 gives
  // 1.05, shown as 1; 123457 does not divide evenly, so step 1 is 2,057.6, shown as 2,057.
  for (int64_t score : {60LL, 7LL, 123457LL}) {
    SCOPED_TRACE(score);
    GameUser::ResetInstance();
    FinishWith(score);
    WaitForResult();
    std::vector<std::string> hidden;
    std::string firstWithTitle;
    backend->onDraw = [&] {
      // Once the title has been seen the record is complete, and later frames are ignored.
      if (!firstWithTitle.empty()) return;
      if (TitleShown())
        firstWithTitle = Pass().labNow->text;
      else
        hidden.push_back(Pass().labNow->text);
    };
    Run(2);
    // The callback refers to variables of this loop pass, so it must be removed before they go out
    // of scope and the next game draws frames.
    backend->onDraw = nullptr;
    ASSERT_GE(hidden.size(), 61u);
    for (int step = 0; step <= 60; ++step) {
      const auto expected = static_cast<int64_t>(static_cast<double>(score * step) / 60);
      // Only the last 61 frames before the title are compared, because frames drawn before the
      // count moves may add further zeros at the front.
      EXPECT_EQ(hidden[hidden.size() - 61 + step], TextFormat::N0(expected)) << "step " << step;
    }
    EXPECT_EQ(firstWithTitle, TextFormat::N0(score));
    EXPECT_EQ(TextOf("PassPanel/card/labTitle"), "AWESOME!");
  }
}

TEST_F(Result, ButtonsAreDeadUntilTheCountEnds) {
  FinishWith(500);
  WaitForResult();
  // Twenty frames are about a third of the count, so the presses below land in the middle of it.
  Step(20);
  const int sounds = Sounding("btn");
  Press("PassPanel/card/OnClose");
  Press("PassPanel/card/OnGoOn");
  Press("PassPanel/soundOn/OnSoundSwitch");
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_TRUE(AudioSystem::isSound);
  EXPECT_EQ(Sounding("btn"), sounds);
  WaitForCountUp();
  EXPECT_TRUE(TitleShown());
  Press("PassPanel/card/OnClose");
  EXPECT_TRUE(Shown("Canvas/MenuPanel"));
  EXPECT_FALSE(Shown("Canvas/PassPanel"));
}

TEST_F(Result, ContinueStartsANewGame) {
  // 2,600 points pass the 2,000 of the first level, so the bands and the level label have
  // something to reset. A lower score would leave them at 0 and prove nothing.
  FinishWith(2600);
  WaitForCountUp();
  Press("PassPanel/card/OnGoOn");
  Step();
  EXPECT_TRUE(Shown("Canvas/GamePanel"));
  EXPECT_EQ(GameScreen().targetScore, 0);
  EXPECT_EQ(TextOf("labNow"), "0");
  EXPECT_EQ(TextOf("text1"), "0");
  EXPECT_EQ(GameScreen().a, 0);
  EXPECT_EQ(GameScreen().b, 0);
  EXPECT_EQ(Board().status, PLAYSTATUS::RUN);
  EXPECT_TRUE(BoardFull());
}

TEST_F(Result, AResultNotOpenedByAGameKeepsItsLabelsAndWorksAtOnce) {
  PastTutorial();
  User().bestRecord = 900;
  Open();
  Pass().labBest->text = "kept";
  // This switch records the menu, not the game screen, as the panel left behind. The result then
  // neither counts up nor touches the best score and its label.
  Ui().menuPanel->NextPanel(&Pass().object());
  EXPECT_FALSE(Pass().isEnd);
  EXPECT_EQ(Pass().labBest->text, "kept");
  EXPECT_EQ(User().bestRecord, 900);
  Press("PassPanel/card/OnClose");
  EXPECT_TRUE(Shown("Canvas/MenuPanel"));
}

TEST_F(Result, TheResultSoundSwitchFlipsTheSound) {
  FinishWith(10);
  WaitForCountUp();
  Press("PassPanel/soundOn/OnSoundSwitch");
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_TRUE(Shown("PassPanel/soundOff"));
  EXPECT_FALSE(Shown("PassPanel/soundOn"));
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeSound, ""), "false");
  Press("PassPanel/soundOff/OnSoundSwitch");
  EXPECT_TRUE(AudioSystem::isSound);
  EXPECT_EQ(Sounding("btn"), 1) << "only the switch that turned sound on is heard";
}

class Revive : public Result {
 protected:
  // The revive panel over a running game; the game screen is busy beneath it, as under the pause.
  void ShowRevive() {
    // Shows the panel directly instead of through NextPanel, so the game screen stays visible
    // beneath it. The busy flag keeps that screen from answering the back key with a pause.
    StartGame();
    Run(1);
    GameScreen().AddScore(300);
    Run(1);
    Board().status = PLAYSTATUS::STOP;
    GameScreen().isEnd = true;
    Ui().revivePanel->object().SetActive(true);
  }
  RevivePanel& Panel() { return *Ui().revivePanel; }
};

TEST_F(Revive, CountsDownTenSecondsThenOpensTheResult) {
  ShowRevive();
  EXPECT_EQ(TextOf("labCount"), "10");
  Step();
  // One frame leaves about 9.98 seconds, which still rounds to 10.
  EXPECT_EQ(TextOf("labCount"), "10");
  int frames = 1;
  while (Shown("Canvas/RevivePanel") && frames < 1000) {
    const float left = Panel().timCount;
    Step();
    ++frames;
    if (!Shown("Canvas/RevivePanel")) {
      // The panel is gone, so the time it closed at is worked out from the value before the step.
      EXPECT_LT(left - kFrame, 0.f) << "closes on the first frame below zero";
      break;
    }
    ASSERT_GE(Panel().timCount, 0.f);
    // The label rounds to the nearest second: 9.6 shows 10 and 9.4 shows 9.
    EXPECT_EQ(TextOf("labCount"), TextFormat::N0(std::llround(Panel().timCount)));
  }
  // Ten seconds are 600 frames, and the time must fall below zero, so the 601st should close it.
  // Rounding in the repeated subtraction can move that by a frame either way.
  EXPECT_GE(frames, 600);
  EXPECT_LE(frames, 602);
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_EQ(User().bestRecord, 300);
  EXPECT_EQ(Sounding("btn"), 0) << "the countdown closes without the button sound";
}

TEST_F(Revive, BackKeyClosesItByHand) {
  ShowRevive();
  Back();
  EXPECT_FALSE(Shown("Canvas/RevivePanel"));
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_EQ(Sounding("btn"), 1);
}

TEST_F(Revive, WithAnOverlayTheLabelStaysEmptyUntilTheHandOver) {
  StartGame();
  // The overlay is attached before the panel is shown, because the showing is what switches it on.
  engine::SceneObject& overlay = Panel().object().CreateChild("switchAnim");
  Panel().switchAnim = overlay.handle();
  Run(1);
  GameScreen().isEnd = true;
  Panel().object().SetActive(true);
  EXPECT_TRUE(overlay.activeSelf());
  // Ten seconds take up the countdown to within a frame or so, which leaves the loop to measure
  // the wait for the overlay.
  Run(10);
  int waited = 0;
  while (Shown("Canvas/RevivePanel") && waited < 60) {
    EXPECT_EQ(Panel().labCount->text, "");
    Press("RevivePanel/card/OnClose");
    Step();
    ++waited;
  }
  // The frame taken off allows for the one in which the wait began.
  EXPECT_GE(waited * kFrame, BasePanel::outBtnWaitTime - kFrame);
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_EQ(Sounding("btn"), 0) << "closes while busy are ignored";
}

}  // namespace
