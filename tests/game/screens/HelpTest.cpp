// The helps: a watched video opens the choices; each used help is counted and saved.
#include "game/screens/ScreenFixture.h"

namespace {

// Opens a running game with a short video ready, then uses the helps through their buttons. A help
// goes from idle to the three choices and back to idle, and the use is counted at the end of that
// path. Tests of a single help call OnTips directly and skip the video.
class Help : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Set before the game starts, so the first loads already use these times. With no closing
    // delay the adverts can be closed at once.
    engine::AdNetwork::Configure(
        {.loadDelay = 0.1f, .fill = true, .videoSeconds = 1, .closeDelay = 0});
    StartGame();
    Run(0.5f);
    if (Advert()) CloseAdvert();  // the start button's interstitial
    Run(1.5f);
  }
  // Not the opposite of Idle: while a remove waits for its tap, the cancel button is shown and
  // both are false.
  bool Choosing() {
    return Shown("GamePanel/lightGo") && Shown("GamePanel/removeGo") && Shown("GamePanel/undoGo") &&
           !Shown("GamePanel/tipImg");
  }
  bool Idle() {
    return Shown("GamePanel/tipImg") && !Shown("GamePanel/lightGo") && !Shown("GamePanel/cancelGo");
  }
  void ExpectOneUseSaved() {
    EXPECT_EQ(User().lastTipTimes, 1);
    // The count is stored with the date in UTC, not in local time.
    EXPECT_EQ(User().dateStr, engine.clock().UtcNow().LongDate());
    EXPECT_NE(StoredProfile().find("\"lastTipTimes\":1"), std::string::npos);
    EXPECT_FALSE(User().lastGames.empty()) << "the game is saved with the count";
    EXPECT_TRUE(Idle());
  }
  // A short tap on the dot in cell (x, y), through the board's own touch input.
  void TapDot(int x, int y) {
    const engine::Vec2 local = Board().CellToPos(x, y);
    const engine::Vec2 at =
        Board().object().rect().LocalToWorld().Apply(local) * Canvas().scaleFactor();
    backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, at); });
    // The finger goes down and up in separate frames at the same point, so the board sees a tap
    // and not a drag.
    Step();
    backend->pending.push_back([=](engine::Input& in) { in.TouchUp(0, at); });
    Step(2);
  }
};

TEST_F(Help, AWatchedVideoOpensTheChoices) {
  ASSERT_TRUE(Idle());
  Press("tipImg/ShowAd");
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  EXPECT_FALSE(Choosing());
  // Longer than the one second the video lasts, so it ends by itself and the choices are earned.
  Run(1.5f);
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_TRUE(Choosing());
  EXPECT_EQ(User().lastTipTimes, 0) << "a help counts once used, not once offered";
}

TEST_F(Help, AVideoClosedEarlyOrNoNetworkOpensNothing) {
  Press("tipImg/ShowAd");
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  // Closed within the first frames, well before its second is over, so no choice may open in the
  // time that follows.
  CloseAdvert();
  Run(2);
  EXPECT_TRUE(Idle());

  engine::Platform::OverrideNetworkReachable(false);
  Press("tipImg/ShowAd");
  Step(2);
  EXPECT_EQ(Advert(), nullptr);
  Run(2.5f);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(User().lastTipTimes, 0);
}

// Asked for with no video ready, the help button says so for the two seconds of the wait.
TEST_F(Help, AskingWithNoVideoReadySaysSoForTwoSeconds) {
  // Affects only later loads: the video that is already there still plays once and has to be used
  // up first.
  engine::AdNetwork::Configure({.loadDelay = 0.1f, .fill = false});
  Press("tipImg/ShowAd");
  Step(2);
  CloseAdvert();  // the video loaded before; the next one finds no fill
  Run(0.5f);
  EXPECT_FALSE(Shown("GamePanel/waitTip"));
  Press("tipImg/ShowAd");
  Step();
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_TRUE(Shown("GamePanel/waitTip"));
  Run(1.5f);
  Press("tipImg/ShowAd");  // asked again: a full two seconds from now
  // Three seconds after the first request but only 1.5 after the second, so the notice is still up
  // only if asking again restarted the wait. The next 0.6 makes 2.1 and ends it.
  Run(1.5f);
  EXPECT_TRUE(Shown("GamePanel/waitTip"));
  Run(0.6f);
  EXPECT_FALSE(Shown("GamePanel/waitTip"));
  EXPECT_TRUE(Idle());
}

TEST_F(Help, LightLightsTheBoardAndCountsOneUse) {
  GameScreen().OnTips();
  ASSERT_TRUE(Choosing());
  Press("lightGo/OnLight");
  EXPECT_EQ(Board().tipStatus, TIPSTATUS::LIGHT);
  ExpectOneUseSaved();
}

TEST_F(Help, RemoveWaitsForATapOrACancel) {
  GameScreen().OnTips();
  Press("removeGo/OnRemove");
  EXPECT_EQ(Board().tipStatus, TIPSTATUS::REMOVE);
  EXPECT_TRUE(Shown("GamePanel/cancelGo"));
  EXPECT_FALSE(Shown("GamePanel/tipImg"));
  EXPECT_EQ(User().lastTipTimes, 0);
  // Cancelling also uses the help up: the count goes from 0 to 1 although no dot was removed.
  Press("cancelGo/OnCancel");
  EXPECT_EQ(Board().tipStatus, TIPSTATUS::NONE);
  ExpectOneUseSaved();
}

// The pending remove outlives the restart and is not counted by it. The one use is saved only when
// a dot of the new board is tapped.
TEST_F(Help, ARestartWithARemovePendingLeavesTheControlsAndTheRemoveAsTheyWere) {
  GameScreen().OnTips();
  Press("removeGo/OnRemove");
  Press("GamePanel/OnPause");
  Press("PausePanel/card/OnRestart");
  Step();
  EXPECT_TRUE(Shown("GamePanel/cancelGo"));
  EXPECT_FALSE(Shown("GamePanel/tipImg"));
  EXPECT_FALSE(Choosing());
  EXPECT_EQ(Board().tipStatus, TIPSTATUS::REMOVE) << "the fresh board waits for the tap";
  EXPECT_EQ(User().lastTipTimes, 0);
  Run(1.5f);  // the fresh board's fill
  TapDot(3, 2);
  Run(1.5f);
  ExpectOneUseSaved();
}

TEST_F(Help, RemovingADotCountsOneUse) {
  GameScreen().OnTips();
  Press("removeGo/OnRemove");
  TapDot(3, 2);
  EXPECT_EQ(Board().tipStatus, TIPSTATUS::NONE);
  // The remove ends with the tap, but the count and the controls are checked once the board has
  // had time to settle.
  Run(1.5f);
  ExpectOneUseSaved();
}

TEST_F(Help, UndoTakesBackTheRecordAndCountsOneUse) {
  GameScreen().OnTips();
  // An empty record is enough, since the button only needs one to be present, and using it clears
  // it.
  Board().undoDotList.emplace();
  Board().undoScore = 0;
  Press("undoGo/OnUndo");
  EXPECT_FALSE(Board().undoDotList.has_value());
  ExpectOneUseSaved();
}

TEST_F(Help, UndoWithoutARecordDoesNothingAtAll) {
  GameScreen().OnTips();
  Step(30);
  ASSERT_FALSE(Board().undoDotList.has_value());
  // Earlier presses have sounded already, so the count is compared with its value before this
  // press. Without a record the button stays silent and the choices remain open for another help.
  const int sounds = Sounding("btn");
  Press("undoGo/OnUndo");
  EXPECT_TRUE(Choosing());
  EXPECT_EQ(Sounding("btn"), sounds);
  EXPECT_EQ(User().lastTipTimes, 0);
}

}  // namespace
