/*
 * Drives a scroll view with simulated touches and wheel turns and checks where its content ends
 * up, what it reports and when it glides. The fixture's content can move by 2000 - 500 = 1500
 * units: its y runs from 0 at the top to 1500 at the bottom, while the normalized position runs
 * from 1 down to 0. Points are given in canvas units from the view's centre and turned into screen
 * pixels by At. Input calls are followed by a frame, in which the view reacts to them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace enginetest;

namespace {

// A 400 x 500 view over 2000 units of content anchored at its top, on a
// 1080 x 1920 screen (1.5 pixels per canvas unit): 1500 units to scroll.
class ScrollRectTest : public EngineFixture {
 protected:
  ScrollRectTest() : EngineFixture({1080, 1920}) {
    SceneObject& canvas = root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    scroll = &canvas.CreateChild("scroll");
    scroll->rect().Place({0.5f, 0.5f}, {0, 0}, {400, 500});
    SceneObject& viewport = scroll->CreateChild("viewport");
    viewport.rect().Stretch();
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>().raycastTarget = true;
    SceneObject& content = viewport.CreateChild("content");
    // Anchor and pivot are both at the top, so anchoredPosition.y is directly the distance
    // scrolled: 0 shows the start of the list.
    content.rect().Place({0.5f, 1}, {0, 0}, {400, 2000}, {0.5f, 1});
    SceneObject& item = content.CreateChild("item");
    // The item covers the first 100 units of the content, so at the top of the list it lies
    // between 150 and 250 above the view's centre. Tests that press at {0, 200} hit it.
    item.rect().Place({0.5f, 1}, {0, -50}, {400, 100});
    item.AddComponent<Image>().raycastTarget = true;
    view = &scroll->AddComponent<ScrollRect>();
    view->content = &content.rect();
    view->viewport = &viewport.rect();
    // Subscribed before the first frame, so the report of the starting position is caught as well.
    view->onValueChanged.Subscribe([this](float p) { reported.push_back(p); });
    Frames(1);
  }

  float ContentY() const { return view->content->anchoredPosition.y; }
  // Screen pixels of a point given in canvas units from the view's centre.
  Vec2 At(Vec2 fromCentre) { return LocalPointToScreenPoint(scroll->rect(), fromCentre); }
  // Presses at `from`, moves by `step` canvas units for `moves` frames, holds
  // still for `hold` frames and releases.
  void Drag(Vec2 from, Vec2 step, int moves, int hold = 0) {
    // One move a frame makes the finger's speed the step times 64 units per second. With no hold
    // the release comes straight after the last move and keeps that speed; a hold lets it die away
    // first.
    Vec2 at = from;
    engine().input().TouchDown(0, At(at));
    Frames(1);
    for (int i = 0; i < moves; ++i) {
      at += step;
      engine().input().TouchMove(0, At(at));
      Frames(1);
    }
    Frames(hold);
    engine().input().TouchUp(0, At(at));
    Frames(1);
  }

  SceneObject* scroll = nullptr;
  ScrollRect* view = nullptr;
  std::vector<float> reported;
};

TEST_F(ScrollRectTest, StartsAtTheTopAndReportsThatOnce) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  Frames(3);
  EXPECT_EQ(reported, std::vector<float>{1});
}

struct PositionCase {
  float set;
  float contentY;
  float position;
};

TEST_F(ScrollRectTest, SettingThePositionMovesTheContentClampedToTheEnds) {
  // The expected y is (1 - position) x 1500, so 0.25 gives 1125. Values outside 0 to 1 are clamped
  // first: 2 acts as 1, and -1 as 0.
  const PositionCase cases[] = {
      {0, 1500, 0}, {0.5f, 750, 0.5f}, {1, 0, 1}, {0.25f, 1125, 0.25f}, {2, 0, 1}, {-1, 1500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set);
    reported.clear();
    float before = view->verticalNormalizedPosition();
    view->setVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-3f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), c.position, 1e-6f);
    Frames(1);
    if (before == c.position)
      EXPECT_TRUE(reported.empty());
    else
      EXPECT_EQ(reported, std::vector<float>{c.position});
  }
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
  // 300 units in a view of 500 leave nothing to scroll. The position then reads 1 whatever was
  // set, and a drag does not move the content.
  view->content->sizeDelta.y = 300;
  view->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  Drag({0, 0}, {0, 40}, 5);
  Frames(30);
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

struct DragCase {
  const char* name;
  Vec2 from, step;
  int moves;
  float contentY;  // after the drag, held still before the release
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerInCanvasUnits) {
  // The content moves by step times moves: 5 x 20 = 100. The sideways part is ignored, and 10 x
  // 200 = 2000 is cut to 1500. In that last case the finger ends far outside the view, and the
  // drag goes on all the same.
  const DragCase cases[] = {
      {"up by 100", {0, -100}, {0, 20}, 5, 100},
      {"up and sideways", {0, -100}, {30, 20}, 5, 100},
      {"past the top end", {0, 0}, {0, -40}, 5, 0},
      {"on an item", {0, 200}, {0, 10}, 3, 30},
      {"far past the bottom end", {0, -200}, {0, 200}, 10, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->setVerticalNormalizedPosition(1);
    // Ten still frames before the release bring the velocity to exactly 0, so the position
    // compared is that of the drag alone.
    Drag(c.from, c.step, c.moves, 10);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-2f);
    EXPECT_FALSE(view->dragging());
    EXPECT_EQ(view->velocity(), 0) << "held still before the release: no glide";
  }
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowingDownUntilItStops) {
  Drag({0, -200}, {0, 10}, 5);  // 10 units a frame: 640 units per second
  float released = ContentY();
  EXPECT_GT(view->velocity(), 100);
  std::vector<float> steps;
  float last = released;
  // The limit of 300 frames keeps a glide that never stops from hanging the test; the check after
  // the loop then fails instead.
  for (int i = 0; i < 300 && view->velocity() != 0; ++i) {
    Frames(1);
    steps.push_back(ContentY() - last);
    last = ContentY();
  }
  EXPECT_EQ(view->velocity(), 0);
  ASSERT_GT(steps.size(), 10u);
  // Each frame's step may be no longer than the one before, apart from a little rounding in the
  // difference of two positions.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f);
  EXPECT_GT(ContentY() - released, 50);
  EXPECT_LT(ContentY(), 1500);
  Frames(10);
  EXPECT_FLOAT_EQ(ContentY(), last);
}

TEST_F(ScrollRectTest, AGlideStopsAtTheEnd) {
  // This leaves 0.05 x 1500 = 75 units to the end. The drag of 100 uses them up, and after the
  // release the content must rest at 1500 with no velocity left.
  view->setVerticalNormalizedPosition(0.05f);
  Drag({0, -200}, {0, 20}, 5);
  Frames(200);
  EXPECT_FLOAT_EQ(ContentY(), 1500);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
  EXPECT_EQ(view->velocity(), 0);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
  view->inertia = false;
  Drag({0, -200}, {0, 10}, 5);
  float released = ContentY();
  Frames(30);
  EXPECT_FLOAT_EQ(ContentY(), released);
}

TEST_F(ScrollRectTest, APressStopsAGlide) {
  Drag({0, -200}, {0, 10}, 5);
  // Without a glide under way the checks below would prove nothing.
  ASSERT_NE(view->velocity(), 0);
  engine().input().TouchDown(0, At({0, 0}));
  // The finger goes down without moving and stays down, so the press alone has to end the glide.
  Frames(1);
  EXPECT_EQ(view->velocity(), 0);
  float held = ContentY();
  Frames(20);
  EXPECT_FLOAT_EQ(ContentY(), held);
}

TEST_F(ScrollRectTest, ContentMovedOrResizedByOthersIsReportedAndKeptWithinTheEnds) {
  reported.clear();
  view->content->anchoredPosition.y = 300;  // as a list scrolling to an item does
  Frames(1);
  // 1 - 300 / 1500 = 0.8. The field is written directly, so the view has to find the change by
  // itself during the frame.
  EXPECT_EQ(reported, std::vector<float>{0.8f});
  view->content->anchoredPosition.y = 1800;
  Frames(1);
  EXPECT_FLOAT_EQ(ContentY(), 1500);
  EXPECT_EQ(reported.back(), 0);
  view->content->sizeDelta.y = 3500;  // more items: the same offset is further up the list
  Frames(1);
  // The range is now 3500 - 500 = 3000, and the unchanged offset of 1500 is half of it. Three
  // changes have made three reports, so pulling 1800 back to 1500 did not add one of its own.
  EXPECT_NEAR(reported.back(), 0.5f, 1e-6f);
  EXPECT_EQ(reported.size(), 3u);
}

TEST_F(ScrollRectTest, ContentResizedAtAnUnchangedPositionIsReportedOnce) {
  reported.clear();
  // The position is the same, but listeners are still told, once, because the content's size has
  // changed. The later frames add no report.
  view->content->sizeDelta.y = 3000;  // at the top, the position stays 1
  Frames(3);
  EXPECT_EQ(reported, std::vector<float>{1});
  view->content->sizeDelta.y = 300;  // shorter than the view: still at the top
  Frames(3);
  EXPECT_EQ(reported, (std::vector<float>{1, 1}));
}

TEST_F(ScrollRectTest, HidingEndsADragAndAGlide) {
  engine().input().TouchDown(0, At({0, 0}));
  Frames(1);
  engine().input().TouchMove(0, At({0, 50}));
  Frames(1);
  EXPECT_TRUE(view->dragging());
  scroll->SetActive(false);
  engine().input().TouchMove(0, At({0, 150}));
  Frames(1);
  scroll->SetActive(true);
  float shown = ContentY();
  // The finger never left the screen, yet its moves after the view is shown again must not pick
  // the old drag up: a new press is needed.
  engine().input().TouchMove(0, At({0, 250}));
  Frames(1);
  engine().input().TouchUp(0, At({0, 250}));
  Frames(20);
  EXPECT_FALSE(view->dragging());
  EXPECT_EQ(view->velocity(), 0);
  EXPECT_FLOAT_EQ(ContentY(), shown);
}

struct WheelCase {
  const char* what;
  Vec2 over;  // canvas units from the view's centre
  float notches;
  float contentY;
};

TEST_F(ScrollRectTest, TheMouseWheelOverTheViewScrollsByNotchesWithinTheEnds) {
  // Negative notches go down the list, and parts of a notch count in proportion. The last point
  // lies outside because the view reaches only 250 units above its centre.
  const WheelCase cases[] = {
      {"a notch towards the player goes down the list", {0, 0}, -1, ScrollRect::kWheelStep},
      {"a touchpad's part of a notch", {0, 0}, -0.25f, ScrollRect::kWheelStep / 4},
      {"over an item of the list", {0, 200}, -2, 2 * ScrollRect::kWheelStep},
      {"away from the player at the top", {0, 0}, 1, 0},
      {"far towards the player stops at the bottom", {0, 0}, -50, 1500},
      {"outside the view", {0, 300}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view->setVerticalNormalizedPosition(1);
    engine().input().TurnWheel(At(c.over), c.notches);
    Frames(1);
    EXPECT_FLOAT_EQ(ContentY(), c.contentY);
    EXPECT_EQ(view->velocity(), 0) << "a wheel moves the content without a glide";
  }
  // The case before this left the content at 0, so a notch down and one back must end at 0 again.
  engine().input().TurnWheel(At({0, 0}), -1);
  Frames(1);
  engine().input().TurnWheel(At({0, 0}), 1);
  Frames(1);
  EXPECT_FLOAT_EQ(ContentY(), 0) << "a notch back undoes a notch";
}

TEST_F(ScrollRectTest, TheWheelLeavesAloneContentHeldByAFingerOrCovered) {
  engine().input().TouchDown(0, At({0, 0}));
  Frames(1);
  engine().input().TurnWheel(At({0, 0}), -1);
  Frames(1);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  // The finger is lifted first, so that the blocked input is the only thing left to stop the
  // second turn.
  engine().input().TouchUp(0, At({0, 0}));
  Frames(1);
  engine().input().blocked = true;
  engine().input().TurnWheel(At({0, 0}), -1);
  Frames(1);
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, WithoutContentItDoesNothing) {
  // With no content the setter and the drag must do nothing harmful, and the position reads 1, as
  // at the top of a list.
  view->content = nullptr;
  view->setVerticalNormalizedPosition(0);
  Drag({0, 0}, {0, 30}, 3);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
}

}  // namespace
