// The screens around the board as a player meets them, kept as screenshots and checked
// where the look carries meaning: the level-up banner, the result, the tutorial, the help
// choices and the settings panel opening.
#include <SDL_ttf.h>

#include <limits>
#include <string>

#include "BuildSettings.h"
#include "LookFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/PassPanel.h"
#include "scenes/LevelUpBanner.h"
#include "scenes/TutorialLook.h"

using engine::Vec2;

namespace {

// Each test drives the real scene through the fixture's touches, presses and frames, then finds
// objects by path and reads their state. Many objects exist only while they are shown, so a null
// result from Find is often the very thing being checked.
class ScreensLookTest : public LookFixture {
 protected:
  // The path must lead to an existing object with an Image, as neither lookup is checked here.
  // Where the object may be gone, assert on Find first.
  float Opacity(const std::string& path) {
    return Find(path)->GetComponent<engine::Image>()->color.a;
  }
  // The width a label's text takes at its own font size, in canvas units.
  static int TypeWidth(const engine::Text& label) {
    // The cast drops any fraction of the font size, so a label at 34.5 is measured at 34.
    TTF_Font* font = TTF_OpenFont(label.bold ? build::kFontBoldPath : build::kFontPath,
                                  static_cast<int>(label.fontSize));
    int w = 0, h = 0;
    // ADD_FAILURE records the failure and carries on. A font that does not open leaves the width
    // at 0, which would pass the caller's upper bound, so the recorded failure is what fails the
    // test.
    if (!font || TTF_SizeUTF8(font, label.text.c_str(), &w, &h) != 0)
      ADD_FAILURE() << TTF_GetError();
    if (font) TTF_CloseFont(font);
    return w;
  }
};

TEST_F(ScreensLookTest, TheLevelUpBannerNamesTheLevelPopsInAndHasFadedBeforeItGoes) {
  StartGame();
  GameScreen().AddScore(2100);
  // Stops at the first frame that has the banner, so that the scale check below still catches it
  // small. The cap of 120 frames keeps a missing banner from hanging the test.
  for (int i = 0; i < 120 && !Find("GamePanel/levelUp"); ++i) Step();
  engine::SceneObject* banner = Find("GamePanel/levelUp");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Find("label")->GetComponent<engine::Text>()->text,
            "LEVEL " + std::to_string(GamePanel::ReadLevel()));
  EXPECT_LT(banner->rect().localScale.x, 0.5f) << "it grows in";
  Run(0.12f);
  Shot("level_up_popping");
  EXPECT_GT(banner->rect().localScale.x, 0.8f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(banner->rect().localScale.x, 1);
  EXPECT_FLOAT_EQ(Opacity("GamePanel/levelUp"), 1);
  // Grown, it hides the whole score, no digits peeking over it, and leaves the timer and
  // the level bar clear.
  const auto span = [&](const std::string& path) {
    // Gives the bottom and top edge in world space, where y grows upwards. Mapping the corners to
    // the world lets objects with different parents be compared, and counts the banner's scale, so
    // this must wait until it is fully grown.
    const engine::RectTransform& r = Find(path)->rect();
    return std::pair{r.LocalToWorld().Apply(r.rect().min).y,
                     r.LocalToWorld().Apply(r.rect().max).y};
  };
  const auto [bannerLow, bannerHigh] = span("GamePanel/levelUp");
  const float scoreMid = Find("GamePanel/labNow")->rect().WorldCenter().y;
  const float type = Find("GamePanel/labNow")->GetComponent<engine::Text>()->fontSize;
  // The digits are taken to be one font size high around the label's centre: at size 60 the banner
  // must reach 30 below and 30 above it.
  EXPECT_LE(bannerLow, scoreMid - type / 2);
  EXPECT_GE(bannerHigh, scoreMid + type / 2);
  EXPECT_LT(bannerHigh, span("GamePanel/costTimeGo").first);
  EXPECT_GT(bannerLow, span("levelBar/levelNext").second);
  Run(1.0f);
  Shot("level_up_fading");
  EXPECT_LT(Opacity("GamePanel/levelUp"), 0.5f);
  // Since the banner was found, 0.12 + 0.5 + 1.0 + 0.32 = 1.94 seconds have run, just inside its
  // two seconds. The 0.1 after this makes 2.04, just outside. A change to one of these waits has
  // to be made up in another.
  Run(0.32f);
  ASSERT_NE(Find("GamePanel/levelUp"), nullptr) << "the screen's two seconds are not over";
  EXPECT_EQ(Opacity("GamePanel/levelUp"), 0) << "faded out before it goes";
  Run(0.1f);
  EXPECT_EQ(Find("GamePanel/levelUp"), nullptr);
}

TEST_F(ScreensLookTest, TheResultLooksDeadWhileCountingThenShowsTheTitleAndANewBest) {
  StartGame();
  // A best of 100 lies far below the 5432 scored, so this game must end as a record.
  GameUser::Instance().bestRecord = 100;
  GameScreen().AddScore(5432);
  Run(0.5f);
  Board().GameFinish();
  Run(0.3f);
  ASSERT_NE(Find("PassPanel/card/labNow"), nullptr);
  Shot("result_counting");
  // The same Image is read again after the count, so the panel has to keep this button object and
  // not build a new one.
  const auto* again = Find("PassPanel/card/OnGoOn")->GetComponent<engine::Image>();
  EXPECT_LT(again->color.a, 0.5f) << "the buttons look dead during the count";
  EXPECT_EQ(Find("PassPanel/card/newBest"), nullptr);
  EXPECT_NE(Find("PassPanel/card/titleBand"), nullptr) << "the title's band is not empty";
  Run(1.5f);
  Shot("result_new_best");
  EXPECT_FLOAT_EQ(again->color.a, 1);
  EXPECT_NE(Find("PassPanel/card/newBest"), nullptr);
  EXPECT_NE(Find("PassPanel/card/labTitle"), nullptr);
}

TEST_F(ScreensLookTest, AResultBelowTheBestSaysNothingOfARecord) {
  StartGame();
  GameUser::Instance().bestRecord = 90000;
  GameScreen().AddScore(40);
  Run(0.5f);
  Board().GameFinish();
  // Longer than the 1.8 seconds the record test waits after the finish. The title is checked
  // first, so a missing newBest cannot just mean that the count is still running.
  Run(2.0f);
  EXPECT_NE(Find("PassPanel/card/labTitle"), nullptr);
  EXPECT_EQ(Find("PassPanel/card/newBest"), nullptr);
}

// Each tutorial board: its own caption, the trace of its chain, no help button or level bar.
TEST_F(ScreensLookTest, EachTutorialBoardHasItsCaptionAndTraceAndNothingElse) {
  Open();
  Press("MenuPanel/OnStart");
  for (int step = 0; step < TutorialLook::kBoards; ++step) {
    Run(0.5f);
    Shot("tutorial_" + std::to_string(step));
    // Drawing the chain at the end of each round is what moves guideStep on. If a chain was not
    // accepted, the test stops here and does not compare the wrong captions.
    ASSERT_EQ(GameUser::Instance().guideStep, step);
    const engine::SceneObject& caption = *Find("GamePanel/txtGuide");
    const engine::Text& label = *caption.GetComponent<engine::Text>();
    EXPECT_EQ(label.text, TutorialLook::kCaptions[step]);
    EXPECT_LE(TypeWidth(label), caption.rect().sizeDelta.x)
        << "every board's caption is drawn at the same full size, none shrunk to fit";
    EXPECT_EQ(Find("GamePanel/levelBar"), nullptr);
    EXPECT_EQ(Find("GamePanel/dock"), nullptr);
    // A chain of n dots needs n - 1 bars, so 4 dots show 3. Only active children count, so bars
    // that are switched off do no harm.
    int bars = 0;
    for (const auto& bar : Find("board/guideTrace")->children()) bars += bar->activeSelf();
    EXPECT_EQ(bars, static_cast<int>(Board().guideDot.size()) - 1);
    // The fingertip lies off the dot's centre, so its number shows.
    const Vec2 hand = Find("board/guideHand")->rect().anchoredPosition;
    // Adding the child's offset to its parent's position gives the tip in the dots' space only
    // while guideHand is neither scaled nor turned.
    const Vec2 tip = hand + Find("board/guideHand/hand")->rect().anchoredPosition;
    // Squared distances are compared, so no root is needed. A tip 12 across and 16 up from a
    // centre is exactly 20 away (144 + 256 = 400) and still counts as too close.
    bool clear = true;
    for (Dot* d : Board().guideDot)
      clear = clear && (d->rect().anchoredPosition - tip).SqrMagnitude() > 20 * 20;
    EXPECT_TRUE(clear) << "board " << step;
    // Draw the chain as the hand shows it.
    Down(Board().guideDot.front()->rect().anchoredPosition);
    for (size_t i = 1; i < Board().guideDot.size(); ++i)
      Move(Board().guideDot[i]->rect().anchoredPosition);
    Up(Board().guideDot.back()->rect().anchoredPosition);
    // Leaves time for the merge and the change to the next board, together with the half second at
    // the top of the loop.
    Run(1.2f);
  }
  EXPECT_NE(Find("GamePanel/levelBar"), nullptr) << "back once the tutorial is over";
  EXPECT_NE(Find("GamePanel/tipImg"), nullptr);
}

TEST_F(ScreensLookTest, UndoLooksDisabledWithoutAnUndoRecord) {
  StartGame();
  GameScreen().OnTips();
  Step();
  Shot("help_choices_no_undo");
  const auto* undo = Find("GamePanel/undoGo/OnUndo")->GetComponent<engine::Image>();
  EXPECT_LT(undo->color.a, 0.5f);
  // One default-made record is enough, with no move played. The button must follow the list by the
  // next frame.
  Board().undoDotList.emplace();
  Step();
  Shot("help_choices_with_undo");
  EXPECT_FLOAT_EQ(undo->color.a, 1);
}

TEST_F(ScreensLookTest, TheSettingsCardGrowsInWithinTheOverlayTime) {
  Open();
  Press("MenuPanel/NextPanel");
  // A reference, so the checks further down read the scale as it is then.
  const auto& card = Find("SettingPanel/card")->rect();
  EXPECT_LT(card.localScale.x, 1);
  Step(4);
  Shot("settings_opening");
  Run(0.2f);
  Shot("settings_open");
  EXPECT_FLOAT_EQ(card.localScale.x, 1);
}

TEST_F(ScreensLookTest, LevelBadgesWidenWithTheirNumberInsteadOfShrinkingIt) {
  StartGame();
  // Kept as a number, since the badge itself is about to widen.
  const float narrow = Find("levelBar/levelNow")->rect().size().x;
  GamePanel::WriteLevel(123456);
  Step(2);
  Shot("level_badges_wide");
  EXPECT_GT(Find("levelBar/levelNow")->rect().size().x, narrow + 60);
  EXPECT_GT(Find("levelBar/levelNext")->rect().size().x, narrow + 60);
  EXPECT_GT(Find("levelNow/text1")->rect().size().x, 100) << "room for six digits at full size";

  // The largest level a stored value can give still fits between the bar and the screen's edges.
  GamePanel::WriteLevel(std::numeric_limits<int>::max() - 1);
  // The level written is 2147483646, ten digits long, and one more than it still fits in an int.
  Step(2);
  Shot("level_badges_widest");
  for (const char* badge : {"levelBar/levelNow", "levelBar/levelNext"}) {
    const auto& rect = Find(badge)->rect();
    const engine::Affine toWorld = rect.LocalToWorld();
    EXPECT_GE(toWorld.Apply(rect.rect().min).x, 0) << badge;
    EXPECT_LE(toWorld.Apply(rect.rect().max).x, 720) << badge;
  }
}

// Lays a different level in every cell, counting up from 0, and keeps the picture. Nothing is
// asserted about the look, so it has to be judged from the screenshot.
TEST_F(ScreensLookTest, HolidayBoard) {
  StartGame();
  UIManager::selfInstance->bkgPanel->SelectTheme(3);
  std::vector<int> levels;
  for (int i = 0; i < Board().cellSizeX * Board().cellSizeY; ++i) levels.push_back(i);
  LayOut(levels);
  Run(0.3f);
  Shot("every_level_holiday");
}

}  // namespace
