// Start, pause, resume, restart, back to the menu and saving the unfinished game.
#include "game/ads/AdmobManager1.h"
#include "game/pieces/Dot.h"
#include "game/screens/PausePanel.h"
#include "game/screens/ScreenFixture.h"

namespace {

// Drives the screens by buttons, the back key and touches, then checks the board's status, the
// labels and the stored profile. Touches are queued and take effect in the next Step, so each
// gesture is spread over several frames.
class GameFlow : public ScreenFixture {
 protected:
  bool Paused() { return Shown("Canvas/PausePanel"); }
  // The game panel stays shown under the pause panel, so the board's status has to be checked as
  // well.
  bool Playing() { return Shown("Canvas/GamePanel") && Board().status == PLAYSTATUS::RUN; }

  // Makes the two bottom cells of column 0 equal neighbours, ready for a chain at once.
  void MakeAnEqualPair() {
    Game& game = Board();
    game.dots[0][1]->UpdateNumLevel(game.dots[0][0]->numberLevel);
    // Clears the hold on touches, so the finger is taken from the next frame on.
    game.holdTouchTim = 0;
  }

  // The finger on cell `y` of column 0, for one frame.
  void Finger(void (engine::Input::*touch)(int, engine::Vec2), int y) {
    Game& game = Board();
    // From a cell to the board's space, then to the world, then by the canvas scale to screen
    // pixels.
    const engine::Vec2 at =
        game.object().rect().LocalToWorld().Apply(game.CellToPos(0, y)) * Canvas().scaleFactor();
    backend->pending.push_back([=](engine::Input& in) { (in.*touch)(0, at); });
    Step();
  }
};

TEST_F(GameFlow, StartOpensTheGameScreenAndShowsTheLoadedInterstitial) {
  engine::AdNetwork::Configure({.fill = true});
  PastTutorial();
  Open();
  Run(1);
  // The second before this lets the interstitial load. It must not show until the start button is
  // pressed.
  ASSERT_EQ(Advert(), nullptr);
  Press("MenuPanel/OnStart");
  EXPECT_EQ(Sounding("btn"), 1);
  EXPECT_FALSE(Shown("Canvas/MenuPanel"));
  EXPECT_TRUE(Shown("GamePanel/gameGo"));
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(BoardFull());
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  EXPECT_EQ(Board().status, PLAYSTATUS::RUN) << "the advert covers the game, it does not pause it";
}

TEST_F(GameFlow, PauseByButtonOrBackKeyStopsTheBoardAndSavesTheGame) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "button");
    // Drops the profile of the first round, whose saved game and score would otherwise be resumed
    // in the second.
    GameUser::ResetInstance();
    StartGame();
    Run(1);
    GameScreen().AddScore(300);
    Run(1);
    if (byKey)
      Back();
    else
      Press("GamePanel/OnPause");
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Shown("Canvas/GamePanel")) << "the pause panel opens over the game";
    EXPECT_EQ(Board().status, PLAYSTATUS::STOP);
    EXPECT_EQ(User().lastRecord, 300);
    // One saved entry for each cell of the board.
    EXPECT_EQ(User().lastGames.size(), static_cast<size_t>(Board().cellSizeX * Board().cellSizeY));
    EXPECT_NE(StoredProfile().find("\"lastRecord\":300"), std::string::npos);
    const std::string clock = TextOf("labCostTim");
    Run(2);
    EXPECT_EQ(TextOf("labCostTim"), clock) << "the clock stands still while paused";
  }
}

// The press that closes the pause panel must not also reach the game screen as a new request to
// pause. The third press shows that the key is not blocked afterwards.
TEST_F(GameFlow, BackKeyWhilePausedResumesAndDoesNotReopenThePause) {
  StartGame();
  Back();
  ASSERT_TRUE(Paused());
  Back();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(GameScreen().isEnd);
  Back();
  EXPECT_TRUE(Paused()) << "a later back key pauses again";
}

TEST_F(GameFlow, AChainHeldThroughPauseAndResumeMergesOnRelease) {
  StartGame();
  Run(1.5f);
  Game& game = Board();
  MakeAnEqualPair();
  // Taken after the pair is made equal, so the difference found later comes from the merge and not
  // from the preparation.
  const std::vector<int> before = BoardLevels();
  // Read before the merge replaces the dots: two dots of 4 would score 8.
  const int64_t pair = 2 * game.dots[0][0]->number;
  Finger(&engine::Input::TouchDown, 0);
  Finger(&engine::Input::TouchMove, 1);
  // The chain has one entry for each dot in it, the first one included.
  ASSERT_EQ(game.linkLines.size(), 2u);
  Back();
  ASSERT_TRUE(Paused());
  EXPECT_EQ(game.linkLines.size(), 2u) << "the pause leaves the chain alone";
  Back();
  ASSERT_TRUE(Playing());
  // The finger has been down since before the pause, so this release has to find the chain that
  // was started then.
  Finger(&engine::Input::TouchUp, 1);
  Run(1.5f);
  EXPECT_TRUE(game.linkLines.empty());
  EXPECT_NE(BoardLevels(), before) << "the chain merged";
  EXPECT_EQ(GameScreen().targetScore, pair) << "the two equal dots' values";
}

// The game stands still under a full-screen advert, yet still learns that the finger was taken:
// the chain ends there as a release does, and nothing of it is left drawn after the advert.
TEST_F(GameFlow, AChainDrawnWhenAnAdvertCoversTheGameEndsAsTheFingerIsTaken) {
  engine::AdNetwork::Configure({.fill = true});
  StartGame();
  Run(1);
  // The start button may already have brought an interstitial, which would keep the touches below
  // from the board.
  if (Advert()) CloseAdvert();
  Run(1.5f);
  Game& game = Board();
  MakeAnEqualPair();
  const std::vector<int> before = BoardLevels();
  Finger(&engine::Input::TouchDown, 0);
  Finger(&engine::Input::TouchMove, 1);
  ASSERT_EQ(game.linkLines.size(), 2u);
  AdmobManager1::Instance()->ShowAd();
  Step(2);
  ASSERT_NE(Advert(), nullptr);
  EXPECT_TRUE(game.linkLines.empty()) << "no chain stays drawn under the advert";
  // The real release comes while the advert is still up, after the chain has already ended, and
  // must change nothing more.
  Finger(&engine::Input::TouchUp, 1);
  Run(2.1f);
  CloseAdvert();
  Run(0.5f);
  EXPECT_TRUE(game.linkLines.empty());
  // A single space is the empty state of the preview, not an empty string.
  EXPECT_EQ(game.text->text, " ") << "nor its merge preview";
  // Two equal dots make one dot a level higher, and it ends up in the bottom cell: from level 2
  // the cell goes to 3.
  EXPECT_EQ(game.dots[0][0]->numberLevel, before[0] + 1) << "the pair merged on the release";
}

TEST_F(GameFlow, ResumeButtonGoesBackToPlay) {
  StartGame();
  Press("GamePanel/OnPause");
  Press("PausePanel/card/OnResume");
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Playing());
  const std::string clock = TextOf("labCostTim");
  Run(1.5f);
  EXPECT_NE(TextOf("labCostTim"), clock);
}

TEST_F(GameFlow, RestartClearsScoreTimeLevelAndBoard) {
  StartGame();
  Run(1);
  GameScreen().AddScore(2500);
  Run(3);
  // Makes sure there is a level to lose, as a zero after the restart would otherwise prove
  // nothing.
  ASSERT_EQ(Level(), 1);
  const std::vector<int> before = BoardLevels();
  Press("GamePanel/OnPause");
  Press("PausePanel/card/OnRestart");
  Step();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Playing());
  EXPECT_EQ(GameScreen().targetScore, 0);
  EXPECT_EQ(TextOf("labNow"), "0");
  EXPECT_EQ(TextOf("labCostTim"), "00:00");
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(TextOf("text1"), "0");
  EXPECT_EQ(GameScreen().a, 0);
  EXPECT_EQ(GameScreen().b, 0);
  // Opening the pause has just saved this game, so the restart has to empty the save in memory and
  // in the store, or the next start would resume the old board.
  EXPECT_TRUE(User().lastGames.empty());
  EXPECT_NE(StoredProfile().find("\"lastGames\":[]"), std::string::npos);
  EXPECT_TRUE(BoardFull());
  EXPECT_NE(BoardLevels(), before) << "a fresh board";
}

TEST_F(GameFlow, BackToTheMenuThenStartResumesTheSavedBoardAndScore) {
  StartGame();
  Run(1);
  GameScreen().AddScore(640);
  Run(2);
  const std::vector<int> board = BoardLevels();
  Press("GamePanel/OnPause");
  // Read after the pause, when the clock has stopped, so it is the time that was saved.
  const std::string clock = TextOf("labCostTim");
  Press("PausePanel/card/OnBack");
  EXPECT_TRUE(Shown("Canvas/MenuPanel"));
  EXPECT_FALSE(Shown("Canvas/GamePanel"));
  EXPECT_FALSE(Paused());
  // Looks at the object's own flag, since a hidden parent would make it invisible in either case.
  EXPECT_FALSE(Ui().gamePanel->gameGo->activeSelf()) << "the board goes with the game screen";

  Press("MenuPanel/OnStart");
  Step();
  EXPECT_EQ(GameScreen().targetScore, 640);
  EXPECT_EQ(TextOf("labNow"), "640");
  EXPECT_EQ(TextOf("labCostTim"), clock);
  EXPECT_EQ(BoardLevels(), board);
  EXPECT_TRUE(Playing());
}

// The score tells which event saved: 100 comes from going to the background, the 20 added next is
// stored only by the pause as 120, and the last 50 never reaches the record.
TEST_F(GameFlow, GoingToTheBackgroundSavesOnlyARunningGame) {
  StartGame();
  Run(1);
  GameScreen().AddScore(100);
  Run(1);
  engine.SendApplicationPaused(true);
  EXPECT_EQ(User().lastRecord, 100);
  EXPECT_NE(StoredProfile().find("\"lastRecord\":100"), std::string::npos);
  GameScreen().AddScore(20);
  engine.SendApplicationPaused(false);
  EXPECT_EQ(User().lastRecord, 100) << "coming back saves nothing";

  Press("GamePanel/OnPause");
  GameScreen().AddScore(50);
  engine.SendApplicationPaused(true);
  EXPECT_EQ(User().lastRecord, 120) << "no save while paused, beyond the pause's own";
}

TEST_F(GameFlow, TheInterstitialManagerIsKeptOnceAcrossASecondLoad) {
  Open();
  AdmobManager1* first = AdmobManager1::Instance();
  ASSERT_NE(first, nullptr);
  Reopen();
  // Gives the copy that came with the second load time to remove itself. One already marked as
  // destroyed is not counted below.
  Step(2);
  EXPECT_EQ(AdmobManager1::Instance(), first);
  int copies = 0;
  for (engine::SceneObject* root : engine.roots())
    for (const auto& child : root->children())
      if (child->GetComponent<AdmobManager1>() && !child->destroyed()) ++copies;
  EXPECT_EQ(copies, 1);
}

}  // namespace
