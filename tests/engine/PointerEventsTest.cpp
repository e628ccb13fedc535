/*
 * Checks which object a touch reaches and which of the down, drag, up and click calls it then
 * gets. Boxes with a probe are placed on a canvas, a gesture is fed to the input in screen pixels
 * with a frame after each step, and the probes write what they receive into the fixture's journal,
 * which is compared as a whole. The backend writes its draws into that same journal, so these are
 * removed before a comparison.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using namespace enginetest;

namespace {

// Writes "tag:down", "tag:drag", "tag:up" and "tag:click".
class PointerProbe : public Component, public PointerHandler {
 public:
  PointerProbe(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
  void OnPointerDown(const PointerEventData&) override { journal_->push_back(tag_ + ":down"); }
  void OnDrag(const PointerEventData&) override { journal_->push_back(tag_ + ":drag"); }
  void OnPointerUp(const PointerEventData&) override { journal_->push_back(tag_ + ":up"); }
  void OnPointerClick(const PointerEventData&) override { journal_->push_back(tag_ + ":click"); }

 private:
  Journal* journal_;
  std::string tag_;
};

// A 1080 x 1920 screen: one canvas unit is 1.5 pixels.
class PointerEventsTest : public EngineFixture {
 protected:
  PointerEventsTest() : EngineFixture({1080, 1920}), canvas(root().CreateChild("Canvas")) {
    canvas.AddComponent<Canvas>();
  }

  // A picture at `centre` (canvas units from the canvas centre), optionally taking events.
  SceneObject& Box(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr,
                   bool handler = true, bool raycast = true) {
    SceneObject& o = (parent ? *parent : canvas).CreateChild(name);
    // The anchor is the middle of the parent, so for a nested box `centre` counts from the
    // parent's centre and not from the canvas's.
    o.rect().Place({0.5f, 0.5f}, centre, size);
    // The image is what a touch can hit, and the probe is what receives the events. Keeping the
    // two apart lets a test build a box that blocks without listening, or one that touches pass
    // through.
    o.AddComponent<Image>().raycastTarget = raycast;
    if (handler) o.AddComponent<PointerProbe>(journal, name);
    return o;
  }
  // Screen pixels of a canvas point given from the canvas centre.
  Vec2 At(Vec2 fromCentre) {
    // The canvas measures 1080 / 1.5 by 1920 / 1.5 = 720 x 1280 units and its local origin is the
    // lower-left corner, so its centre is {360, 640}. {0, 0} becomes pixel {540, 960}.
    return LocalPointToScreenPoint(canvas.rect(), Vec2{360, 640} + fromCentre);
  }

  void Tap(Vec2 fromCentre) { Gesture({fromCentre}); }
  // Down at the first point, moves through the rest, up at the last, a frame each.
  void Gesture(std::vector<Vec2> path) {
    // The path needs at least one point. With exactly one, the loop below is skipped and the
    // gesture is a tap.
    engine().input().TouchDown(0, At(path.front()));
    Frames(1);
    for (size_t i = 1; i < path.size(); ++i) {
      engine().input().TouchMove(0, At(path[i]));
      Frames(1);
    }
    engine().input().TouchUp(0, At(path.back()));
    Frames(1);
    std::erase(journal, "draw");
  }

  SceneObject& canvas;
};

TEST_F(PointerEventsTest, ATapGoesToTheTopMostTargetInDrawingOrder) {
  // Along x, "under" spans -100 to 100, "over" -50 to 150 and "child" 25 to 75. The taps at -80,
  // 10 and 50 therefore have one, two and three boxes beneath them, and the one drawn last wins.
  Box("under", {0, 0}, {200, 200});
  SceneObject& over = Box("over", {50, 0}, {200, 200});
  Box("child", {0, 0}, {50, 50}, &over);
  Tap({-80, 0});
  EXPECT_EQ(journal, (Journal{"under:down", "under:up", "under:click"}));
  journal.clear();
  Tap({10, 0});
  EXPECT_EQ(journal, (Journal{"over:down", "over:up", "over:click"}));
  journal.clear();
  Tap({50, 0});
  EXPECT_EQ(journal, (Journal{"child:down", "child:up", "child:click"}));
  journal.clear();
  // Also off the screen: 400 is more than half the canvas width of 360.
  Tap({400, 0});  // over nothing
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAboveThePictureHit) {
  SceneObject& button = Box("button", {0, 0}, {300, 100});
  SceneObject& label = Box("label", {0, 0}, {200, 80}, &button, false);
  // The tap hits the icon. Neither the icon nor the label has a handler, so the search climbs two
  // levels to the button.
  Box("icon", {0, 0}, {40, 40}, &label, false);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"button:down", "button:up", "button:click"}));
}

TEST_F(PointerEventsTest,
       ATargetWithoutHandlerBlocksWhatLiesBelowWhileAPictureThatTakesNoHitsDoesNot) {
  Box("under", {0, 0}, {300, 300});
  // The search for a handler goes up through the parents of the picture hit and never sideways, so
  // "under", a sibling, gets nothing here.
  Box("cover", {0, 0}, {100, 100}, nullptr, false);
  // Covers y from 50 to 150, so the tap at 100 is clear of "cover" and meets just this picture and
  // "under".
  Box("decor", {0, 100}, {100, 100}, nullptr, false, false);
  Tap({0, 0});
  EXPECT_TRUE(journal.empty());
  Tap({0, 100});
  EXPECT_EQ(journal, (Journal{"under:down", "under:up", "under:click"}));
}

TEST_F(PointerEventsTest, HiddenObjectsTakeNoEvents) {
  Box("under", {0, 0}, {300, 300});
  SceneObject& over = Box("over", {0, 0}, {300, 300});
  SceneObject& panel = canvas.CreateChild("panel");
  panel.rect().Stretch();
  Box("inPanel", {0, 0}, {300, 300}, &panel);
  over.SetActive(false);
  // "inPanel" stays active itself; it is hidden through its parent, and that must be enough to
  // keep it out of the hit test.
  panel.SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"under:down", "under:up", "under:click"}));
}

TEST_F(PointerEventsTest, AnObjectShrunkToNothingTakesNoEvents) {
  Box("under", {0, 0}, {300, 300});
  SceneObject& gone = Box("gone", {200, 200}, {100, 100});
  Box("inGone", {0, 0}, {100, 100}, &gone);
  // A zero scale has no inverse, so a screen point has no local point in either box. The hit test
  // must take that as a miss, even for the child whose own scale is untouched.
  gone.rect().SetUniformScale(0);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"under:down", "under:up", "under:click"}));
}

struct GestureCase {
  const char* name;
  std::vector<Vec2> path;
  Journal expected;
};

TEST_F(PointerEventsTest, AClickNeedsTheReleaseOverTheObjectPressed) {
  // "a" spans x from -300 to -100 and "b" from 100 to 300, which leaves a gap around 0 for the
  // cases that press or release over nothing.
  Box("a", {-200, 0}, {200, 200});
  Box("b", {200, 0}, {200, 200});
  // The object pressed keeps getting the drags, one for each move, and the up, wherever the finger
  // is; the object under the release matters for the click alone. A press over nothing gives no
  // object any event, even if the finger is lifted over one.
  const GestureCase cases[] = {
      {"moved and back",
       {{-200, 0}, {-150, 50}, {-200, 0}},
       {"a:down", "a:drag", "a:drag", "a:up", "a:click"}},
      {"released outside", {{-200, 0}, {0, 0}}, {"a:down", "a:drag", "a:up"}},
      {"released over another", {{-200, 0}, {200, 0}}, {"a:down", "a:drag", "a:up"}},
      {"pressed outside, released over", {{0, 0}, {200, 0}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Gesture(c.path);
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(PointerEventsTest, ACancelledTouchReleasesWithoutAClick) {
  Box("a", {0, 0}, {200, 200});
  engine().input().TouchDown(0, At({0, 0}));
  Frames(1);
  // The up still has to come, so that whatever the press started can end; just the click is left
  // out.
  engine().input().TouchCancel(0);
  Frames(1);
  std::erase(journal, "draw");
  EXPECT_EQ(journal, (Journal{"a:down", "a:up"}));
}

TEST_F(PointerEventsTest, AnObjectHiddenOrDestroyedWhilePressedGetsNothingMore) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    journal.clear();
    SceneObject& a = Box("a", {0, 0}, {200, 200});
    engine().input().TouchDown(0, At({0, 0}));
    Frames(1);
    if (destroy)
      engine().Destroy(a);
    else
      a.SetActive(false);
    // Still inside the box, so a drag, an up and a click would all be due if the object were there
    // to take them.
    engine().input().TouchMove(0, At({5, 0}));
    Frames(1);
    engine().input().TouchUp(0, At({5, 0}));
    Frames(1);
    std::erase(journal, "draw");
    EXPECT_EQ(journal, Journal{"a:down"});
    // The hidden object still exists, so it is removed before the next pass builds another "a" in
    // the same place.
    if (!destroy) engine().Destroy(a);
    Frames(1);
  }
}

TEST_F(PointerEventsTest, ARectMaskClipsHitsOnItsChildren) {
  Box("under", {0, 0}, {600, 600});
  SceneObject& viewport = canvas.CreateChild("viewport");
  viewport.rect().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  viewport.AddComponent<RectMask>();
  // Spans y from 50 to 250, while the mask ends at 100. The tap at 60 hits the visible part; the
  // one at 180 lies within the item but outside the mask and falls through to "under". The
  // viewport has no picture, so it blocks nothing itself.
  Box("item", {0, 150}, {100, 200}, &viewport);  // reaches 150 units above the mask's top
  Tap({0, 60});
  EXPECT_EQ(journal, (Journal{"item:down", "item:up", "item:click"}));
  journal.clear();
  Tap({0, 180});
  EXPECT_EQ(journal, (Journal{"under:down", "under:up", "under:click"}));
}

TEST_F(PointerEventsTest, ObjectsKeptAcrossScenesLieOverTheScene) {
  Box("scene", {0, 0}, {200, 200});
  SceneObject& kept = root().CreateChild("KeptCanvas");
  kept.AddComponent<Canvas>();
  SceneObject& cover = kept.CreateChild("cover");
  // The same place and size as the box in the scene, so the result depends on nothing but which
  // canvas lies on top.
  cover.rect().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  cover.AddComponent<Image>().raycastTarget = true;
  cover.AddComponent<PointerProbe>(journal, "cover");
  engine().scenes().DontDestroyOnLoad(kept);
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"cover:down", "cover:up", "cover:click"}));
}

TEST_F(PointerEventsTest, AButtonRunsItsActionsOnClickOnlyWhileInteractable) {
  SceneObject& o = canvas.CreateChild("button");
  o.rect().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  // The picture takes the hit and the button on the same object handles it.
  o.AddComponent<Image>().raycastTarget = true;
  Button& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  engine().input().TouchDown(0, At({0, 0}));
  Frames(1);
  // Read between the press and the release, the one stretch in which the button counts as pressed.
  EXPECT_TRUE(button.pressed());
  engine().input().TouchUp(0, At({0, 0}));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());
  button.interactable = false;
  Tap({0, 0});
  // Still 1 from the first click: the tap on the disabled button ran no action.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());
}

}  // namespace
