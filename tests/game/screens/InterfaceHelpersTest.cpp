// The interface helpers: press feedback, the recycling list, the spinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/InheritClickEventTrigger.h"
#include "game/screens/ListView.h"
#include "game/screens/RotateZ.h"
#include "scenes/UiKit.h"

namespace {

// Drives the interface helpers on a real engine, one hand-made frame at a time. The fixture loads
// a scene with a bare canvas, and each test adds its objects there, feeds touches or scroll
// positions and steps the engine so that they take effect. The list tests build on that fixture
// and record each fill the list asks for, which shows what was refilled and not only what is
// visible. A frame is a power of two, so 64 of them make one second with no rounding, which the
// rotation test counts on.
constexpr float kFrame = 1.f / 64;  // adds up exactly

// A fresh engine with one scene holding a canvas.
class Helpers : public ::testing::Test {
 protected:
  // The lambda runs when the scene loads, so `canvas` is null until LoadSceneNow has returned. A
  // fixture that extends this one has to call this SetUp before it touches `canvas`.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine.scenes().Register("Test", [this](engine::Scene& scene) {
      canvas = &scene.root().CreateChild("Canvas");
      canvas->AddComponent<engine::Canvas>();
    });
    engine.scenes().LoadSceneNow("Test");
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
  engine::SceneObject* canvas = nullptr;
};

// A finger down and up at a canvas point, one frame each.
void Press(engine::Engine& engine, engine::Vec2 at) {
  // Finger 0 stays down after this call until Release lifts the same finger, so a test can change
  // the scene in between.
  engine.input().TouchDown(0, at);
  engine.Step(kFrame);
}
void Release(engine::Engine& engine, engine::Vec2 at) {
  engine.input().TouchUp(0, at);
  engine.Step(kFrame);
}

TEST_F(Helpers, TheTriggerForwardsDownUpAndClickToItsLists) {
  engine::SceneObject& target = canvas->CreateChild("target");
  target.rect().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  // The image gives the touch something to hit; the trigger itself draws nothing here.
  target.AddComponent<engine::Image>().raycastTarget = true;
  auto& trigger = target.AddComponent<InheritClickEventTrigger>();
  std::vector<std::string> journal;
  trigger.onPointDown.AddListener([&] { journal.push_back("down"); });
  trigger.onPointUp.AddListener([&] { journal.push_back("up"); });
  trigger.onClick.AddListener([&] { journal.push_back("click"); });
  Step();
  // (360, 640) is the middle of a 720 by 1280 screen, where the target is centred. The later
  // release at (10, 10) lies far outside its 200 by 100 rectangle.
  Press(engine, {360, 640});
  Release(engine, {360, 640});
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
  journal.clear();
  Press(engine, {360, 640});
  Release(engine, {10, 10});
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"})) << "released elsewhere: no click";
}

TEST_F(Helpers, SceneButtonsShrinkWhileHeldAndComeBackOnReleaseOrWhenHidden) {
  int clicks = 0;
  engine::SceneObject& button =
      UiKit::PillButton(*canvas, "OnStart", "PLAY", "", UiKit::kRed, {0.5f, 0.5f}, {0, 0},
                        {400, 120}, [&] { ++clicks; });
  Step();
  Press(engine, {360, 640});
  EXPECT_FLOAT_EQ(button.rect().localScale.x, UiKit::kPressedScale);
  Release(engine, {360, 640});
  EXPECT_FLOAT_EQ(button.rect().localScale.x, 1);
  EXPECT_EQ(clicks, 1);

  Press(engine, {360, 640});
  // The release that follows finds the button hidden, so the scale has to be restored by the
  // hiding or the showing, and the press must not count as a second click.
  button.SetActive(false);  // say a panel switch took it away under the finger
  Release(engine, {360, 640});
  button.SetActive(true);
  EXPECT_FLOAT_EQ(button.rect().localScale.x, 1) << "not left shrunk by a lost release";
  EXPECT_EQ(clicks, 1);
}

// A list 500 units tall with items 100 units tall, on a scroll view.
class List : public Helpers {
 protected:
  void SetUp() override {
    Helpers::SetUp();
    engine::SceneObject& view = canvas->CreateChild("ListView");
    view.rect().Place({0.5f, 0.5f}, {0, 0}, {400, 500});
    view.AddComponent<engine::Image>().raycastTarget = true;
    content = &view.CreateChild("content");
    // Anchor and pivot are both at the top edge, so the content grows downwards as items are added
    // and its `anchoredPosition.y` equals the distance scrolled from the start.
    content->rect().Place({0.5f, 1}, {0, 0}, {400, 0}, {0.5f, 1});
    scroll = &view.AddComponent<engine::ScrollRect>();
    scroll->content = &content->rect();
    // Without inertia the content stays where a test puts it, instead of drifting during later
    // steps.
    scroll->inertia = false;
    list = &view.AddComponent<ListView>();
    list->childFactory = [] {
      auto item = engine::SceneObject::Create("child");
      item->rect().Place({0.5f, 1}, {0, 0}, {400, 100}, {0.5f, 1});
      return item;
    };
    // The template comes from the same factory the list is given, so it has the 100 unit height
    // that all the numbers below rest on.
    list->child = &content->AddChild(list->childFactory());
    Step();
  }
  // Fills record which index each object was asked to show.
  void Init(int start, int items) {
    list->Init(start, items, [this](engine::RectTransform& item, int index) {
      shown.emplace_back(&item, index);
    });
  }
  // Scrolls so the content's top is `offset` units above the view's top.
  void ScrollBy(float offset) {
    // Position 1 is the top and 0 the end. With 20 items the content is 2000 tall and the view
    // 500, so an offset of 150 gives 1 - 150 / 1500 = 0.9. The content must be taller than the
    // view, or the divisor is zero or negative.
    scroll->setVerticalNormalizedPosition(1 - offset / (list->totalSize - list->viewSize));
  }
  std::vector<int> ShownIndexes() {
    std::vector<int> indexes;
    for (const auto& [item, index] : shown) indexes.push_back(index);
    // Reading empties the record, so each call reports only the fills since the call before it. An
    // empty result means that nothing was filled in between.
    shown.clear();
    return indexes;
  }
  int Parked() {
    int n = 0;
    for (engine::RectTransform* item : list->childs)
      n += item->anchoredPosition.y == ListView::kParked;
    return n;
  }

  engine::SceneObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ListView* list = nullptr;
  std::vector<std::pair<engine::RectTransform*, int>> shown;
};

TEST_F(List, MakesTwoMoreObjectsThanFitAndHidesTheTemplate) {
  Init(0, 20);
  // 500 / 100 = 5 items fit, and two more make 7. A view that sits between item edges shows parts
  // of six items, so one object is still to spare.
  EXPECT_EQ(list->childs.size(), 7u);
  EXPECT_FALSE(list->child->activeSelf());
  EXPECT_EQ(content->rect().size().y, 2000) << "the content is as tall as every item";
  for (engine::RectTransform* item : list->childs) {
    EXPECT_EQ(&item->object().parent()->rect(), &content->rect());
    EXPECT_TRUE(item->object().activeSelf());
  }
}

TEST_F(List, FewItemsLeaveTheSpareObjectsParked) {
  Init(0, 3);
  // An index of -1 refills the range in view without scrolling, which lays the list out at once
  // and saves waiting for a frame.
  list->RefreshView(-1);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2}));
  // Seven objects for three items leave four without an index.
  EXPECT_EQ(Parked(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->childs[i]->anchoredPosition.y, -100.f * i);
    EXPECT_EQ(list->childs[i]->object().name(), std::to_string(i));
  }
  Step(3);
  EXPECT_EQ(Parked(), 4) << "index 3 and above never show";
}

// Offsets sit between item edges: on an edge the normalised position may put
// one more item, out of view, on either side.
TEST_F(List, ScrollingRecyclesObjectsAndFillsOnlyWhatChanged) {
  Init(0, 20);
  list->RefreshView(-1);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The range runs from offset / 100 to (offset + 500) / 100, both rounded down. Offset 50 gives 0
  // to 5 as before; offset 150 gives 1 to 6, so only 6 is filled.
  ScrollBy(50);
  EXPECT_TRUE(ShownIndexes().empty()) << "the same range";
  ScrollBy(150);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{6}));
  ScrollBy(20);
  EXPECT_TRUE(ShownIndexes().empty()) << "back to objects that still carry their index";
  // The range is now 2 to 7. Index 6 still sits in its object, and 7 goes to object 7 % 7 = 0,
  // whose index 0 is out of view.
  ScrollBy(250);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{7}));
  EXPECT_EQ(list->childs[0]->object().name(), "7") << "index 7 reuses the object of index 0";
  EXPECT_EQ(list->childs[0]->anchoredPosition.y, -700);
  // Back to 0 to 5, but object 0 now carries 7, so index 0 alone has to be filled again.
  ScrollBy(20);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0}));
}

TEST_F(List, TheScrollViewsOwnMovesLayTheItemsOut) {
  Init(0, 20);
  list->RefreshView(-1);
  shown.clear();
  // 350 / 100 gives 3 and 850 / 100 gives 8. Indexes 3 to 5 were already laid out, so only 6 to 8
  // are filled.
  content->rect().anchoredPosition.y = 350;  // as a drag would leave it
  Step();
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(list->minAllShowIndex, 3);
  EXPECT_EQ(list->maxAllShowIndex, 8);
}

TEST_F(List, RefreshRefillsTheRangeAndScrollsOnlyWhenGivenAnIndex) {
  Init(0, 20);
  ScrollBy(350);
  shown.clear();
  const float at = content->rect().anchoredPosition.y;
  list->RefreshView(-1);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(content->rect().anchoredPosition.y, at) << "no scrolling";
  // The view now starts exactly on an item edge, where rounding may bring in item 9 as well. The
  // checks therefore ask for one fill of 10 and for 15 as the last, not for an exact list.
  list->RefreshView(10);
  EXPECT_EQ(content->rect().anchoredPosition.y, 1000) << "item 10 at the top of the view";
  const std::vector<int> refilled = ShownIndexes();
  EXPECT_EQ(std::count(refilled.begin(), refilled.end(), 10), 1);
  EXPECT_EQ(refilled.back(), 15);
}

// The scroll view stays at its top through these: its report of the resized
// content lays the list out.
TEST_F(List, IsLaidOutAtTheNextFrameAfterInitWithThePositionUnchanged) {
  Init(0, 20);
  EXPECT_TRUE(ShownIndexes().empty()) << "laid out when the scroll view reports";
  Step();
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  Step(3);
  EXPECT_TRUE(ShownIndexes().empty()) << "one report, not one a frame";
}

TEST_F(List, MoreItemsAtAnUnchangedPositionShowAtTheNextFrame) {
  Init(0, 3);
  list->RefreshView(-1);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2}));
  // At offset 0 the range grows from 0 to 2 into 0 to 5. The first three objects keep their items,
  // three more are filled and one of the seven stays parked.
  list->ResetNum(20);
  Step();
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Parked(), 1);
}

TEST_F(List, StartsAtItsStartIndexAndStopsOneItemPastTheEnd) {
  Init(4, 20);
  EXPECT_EQ(content->rect().anchoredPosition.y, 400);
  // Item 19 would start at 1900, but the start is capped at 2000 - 500 + 100 = 1600. The scroll
  // view pulls that back to 2000 - 500 = 1500 on its next step.
  Init(19, 20);
  EXPECT_EQ(content->rect().anchoredPosition.y, 1600) << "one item height past the last page";
  Step();
  EXPECT_EQ(content->rect().anchoredPosition.y, 1500) << "the scroll view keeps it within its ends";
}

TEST_F(List, APositionPastTheStartKeepsTheFirstIndexAtZero) {
  Init(0, 20);
  // Calls the handler directly, with a position the scroll view itself might not report. The
  // offset is (1 - 1.1) * 1500 = -150, so the last index is 350 / 100 = 3, and the first would be
  // negative without the limit at zero.
  list->OnScrollValueChange({0, 1.1f});  // 150 units above the start
  EXPECT_EQ(list->minAllShowIndex, 0);
  EXPECT_EQ(list->maxAllShowIndex, 3);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(List, ASecondInitKeepsTheFirstCallbackAndRebuildsThePool) {
  Init(0, 20);
  std::vector<engine::RectTransform*> first = list->childs;
  int second = 0;
  // Init adds its callback to those already there, so code that calls it twice gets both for every
  // fill: six calls each here. The objects are replaced, which is why the old pointers are only
  // compared and never followed.
  list->Init(0, 20, [&](engine::RectTransform&, int) { ++second; });
  Step();
  EXPECT_EQ(list->childs.size(), 7u);
  for (engine::RectTransform* item : first)
    EXPECT_EQ(std::count(list->childs.begin(), list->childs.end(), item), 0);
  EXPECT_EQ(content->childCount(), 8) << "the template and one pool";
  EXPECT_EQ(ShownIndexes().size(), 6u) << "the first callback still fills";
  EXPECT_EQ(second, 6);
}

TEST_F(List, ClearEmptiesThePoolAndStopsFollowingTheScrollView) {
  Init(0, 20);
  Step();
  list->Clear();
  Step();
  EXPECT_TRUE(list->childs.empty());
  EXPECT_EQ(list->maxNum, 0);
  // The one child left is the template; Clear removes the pool but not the object it was modelled
  // on.
  EXPECT_EQ(content->childCount(), 1);
  EXPECT_TRUE(scroll->onValueChanged.empty());
}

TEST_F(List, WithoutATemplateItLogsAndStaysEmpty) {
  list->childFactory = nullptr;
  Init(0, 20);
  EXPECT_TRUE(list->childs.empty());
  EXPECT_TRUE(engine::Log::Contains("ListView: ListView has no item template"));
}

TEST_F(Helpers, RotateZTurnsClockwiseOnScreenForAPositiveSpeed) {
  struct Case {
    float speed;
    int rotateRight;
    float degreesAfterOneSecond;  // counter-clockwise positive, as the rectangle keeps it
  };
  // The expected angle is -speed * rotateRight after one second, so a negative speed and a
  // negative direction each reverse the turn.
  const Case cases[] = {{90, 1, -90}, {90, -1, 90}, {-45, 1, 45}, {0, 1, 0}};
  for (const Case& c : cases) {
    engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
    auto& rotate = spinner.AddComponent<RotateZ>();
    rotate.speed = c.speed;
    rotate.rotateRight = c.rotateRight;
    // 64 frames of 1/64 s are exactly one second, so the angle equals the speed in size.
    Step(64);
    EXPECT_NEAR(spinner.rect().rotation, c.degreesAfterOneSecond, 1e-3) << c.speed;
    engine.Destroy(spinner);
    Step();
  }
  // Clockwise as a player sees it: the top of the spinner moves to the right.
  engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
  spinner.AddComponent<RotateZ>().speed = 90;
  const engine::Vec2 topBefore = spinner.rect().LocalToWorld().Apply({0, 100});
  // 16 frames are a quarter of a second, or 22.5 degrees. The point 100 above the centre then
  // moves 100 * sin(22.5) = 38 units to the right, clear of the 30 asked for.
  Step(16);
  const engine::Vec2 topAfter = spinner.rect().LocalToWorld().Apply({0, 100});
  EXPECT_GT(topAfter.x, topBefore.x + 30);
}

TEST_F(Helpers, RotateZPicksADirectionEachTimeItIsShownWhenAskedTo) {
  engine::SceneObject& spinner = canvas->CreateChild("RotateZ");
  auto& rotate = spinner.AddComponent<RotateZ>();
  rotate.randomDirect = true;
  bool sawLeft = false, sawRight = false;
  // Hiding and showing again makes the spinner pick anew. If both directions are equally likely,
  // the chance that forty picks all agree is 2 in 2^40.
  for (int i = 0; i < 40; ++i) {
    spinner.SetActive(false);
    spinner.SetActive(true);
    ASSERT_TRUE(rotate.rotateRight == 1 || rotate.rotateRight == -1);
    (rotate.rotateRight == 1 ? sawRight : sawLeft) = true;
  }
  EXPECT_TRUE(sawLeft && sawRight);
  rotate.randomDirect = false;
  rotate.rotateRight = -1;
  spinner.SetActive(false);
  spinner.SetActive(true);
  EXPECT_EQ(rotate.rotateRight, -1) << "a fixed direction is left alone";
}

}  // namespace
