/*
 * Checks which hooks a scene object's components get, and in what order, as objects are activated,
 * moved, paused and destroyed. A HookRecorder appends entries such as "a:update" to the fixture's
 * journal and a frame adds "draw", so a test drives the engine and compares the journal with one
 * exact list. Tests about later frames call Settle first, which leaves the entries of the start
 * behind. Callbacks on the recorder, onFrame and onDestroyed, let a test act in the middle of a
 * frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class LifecycleTest : public EngineFixture {};

// Two objects, `parent` with `child` under it, each with a recorder; the case
// switches things around and lists the hooks it expects, in order.
struct ActivationCase {
  const char* name;
  bool parentActive;
  bool childActive;
  // May be null, and then building the pair is the whole case.
  std::function<void(SceneObject& parent, SceneObject& child, SceneObject& root)> act;
  // Covers the building as well as `act`, since the journal is cleared only before the pair is
  // built.
  Journal expected;
};

const ActivationCase kActivationCases[] = {
    {"built active: wake then shown, parent first",
     true,
     true,
     nullptr,
     {"parent:wake", "parent:shown", "child:wake", "child:shown"}},
    {"under an inactive parent nothing runs", false, true, nullptr, {}},
    {"parent switched on wakes both",
     false,
     true,
     [](SceneObject& p, SceneObject&, SceneObject&) { p.SetActive(true); },
     {"parent:wake", "parent:shown", "child:wake", "child:shown"}},
    {"wake once, shown and hidden each time",
     true,
     true,
     [](SceneObject& p, SceneObject&, SceneObject&) {
       // The child's own flag never changes here; it is hidden and shown because its parent is.
       // Neither gets a second wake when shown again.
       p.SetActive(false);
       p.SetActive(true);
       p.SetActive(false);
     },
     {"parent:wake", "parent:shown", "child:wake", "child:shown", "parent:hidden", "child:hidden",
      "parent:shown", "child:shown", "parent:hidden", "child:hidden"}},
    {"a child switched off itself stays silent while its parent toggles",
     true,
     false,
     [](SceneObject& p, SceneObject&, SceneObject&) {
       // The child's own flag stays false, so showing the parent again gives the child nothing,
       // not even a wake.
       p.SetActive(false);
       p.SetActive(true);
     },
     {"parent:wake", "parent:shown", "parent:hidden", "parent:shown"}},
    {"switching on a child under an inactive parent runs nothing",
     false,
     false,
     [](SceneObject&, SceneObject& c, SceneObject&) { c.SetActive(true); },
     {}},
    {"setting the same state again runs nothing",
     true,
     true,
     [](SceneObject& p, SceneObject& c, SceneObject&) {
       p.SetActive(true);
       c.SetActive(true);
     },
     {"parent:wake", "parent:shown", "child:wake", "child:shown"}},
    {"moving under an inactive object hides, moving back shows",
     true,
     true,
     [](SceneObject&, SceneObject& c, SceneObject& root) {
       // `off` has no recorder, so the two extra entries come from the child alone: hidden on the
       // first move, shown on the second, with no new wake.
       SceneObject& off = root.CreateChild("off");
       off.SetActive(false);
       c.SetParent(&off);
       c.SetParent(&root);
     },
     {"parent:wake", "parent:shown", "child:wake", "child:shown", "child:hidden", "child:shown"}},
    {"a child woken late is woken once",
     true,
     false,
     [](SceneObject& p, SceneObject& c, SceneObject&) {
       c.SetActive(true);
       p.SetActive(false);
       p.SetActive(true);
     },
     {"parent:wake", "parent:shown", "child:wake", "child:shown", "parent:hidden", "child:hidden",
      "parent:shown", "child:shown"}},
};

TEST_F(LifecycleTest, ActivationRunsTheHooksInOrder) {
  for (const auto& c : kActivationCases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    auto parent = SceneObject::Create("parent");
    // Set before the recorder is added, because a component added to an active object can wake at
    // once and would write entries for a state the case doesn't ask for.
    parent->SetActive(c.parentActive);
    parent->AddComponent<HookRecorder>(journal, "parent");
    SceneObject& child = parent->CreateChild("child");
    child.SetActive(c.childActive);
    child.AddComponent<HookRecorder>(journal, "child");
    SceneObject& p = root().AddChild(std::move(parent));
    if (c.act) c.act(p, child, root());
    EXPECT_EQ(journal, c.expected);
    engine().Destroy(p);  // each case starts from an empty scene
    Frames(1);
  }
}

TEST_F(LifecycleTest, AComponentAddedToAnActiveObjectWakesAtOnceAndStartsNextFrame) {
  SceneObject& a = Recorded("a");
  Settle();
  a.AddComponent<HookRecorder>(journal, "late");
  EXPECT_EQ(journal, (Journal{"late:wake", "late:shown"}));
  journal.clear();
  Frames(1);
  // `a` had its first frame in Settle, so only the new component gets `first`, and gets it before
  // any update of the frame.
  EXPECT_EQ(journal, (Journal{"late:first", "a:update", "late:update", "draw"}));
}

TEST_F(LifecycleTest, FirstFrameRunsOnceForEveryObjectBeforeAnyPerFrameCall) {
  Recorded("a");
  Recorded("b");
  journal.clear();
  Frames(2);
  EXPECT_EQ(journal, (Journal{"a:first", "b:first", "a:update", "b:update", "draw", "a:update",
                              "b:update", "draw"}));
}

TEST_F(LifecycleTest, FirstFrameWaitsUntilTheObjectIsActiveInAFrame) {
  SceneObject& a = Recorded("a", nullptr, false);
  Frames(2);
  EXPECT_EQ(journal, (Journal{"draw", "draw"}));
  journal.clear();
  // Waking happens inside SetActive, while the first-frame hook waits for a frame that finds the
  // object active.
  a.SetActive(true);
  a.SetActive(false);  // shown and hidden between frames: no frame saw it
  Frames(1);
  a.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a:wake", "a:shown", "a:hidden", "draw", "a:shown", "a:first",
                              "a:update", "draw"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedOnDuringAFrameStartsInTheNextOne) {
  SceneObject& later = Recorded("later", nullptr, false);
  SceneObject& a = Recorded("a");
  // Set before Settle so that it fires in the frame Settle runs. Although `later` comes before `a`
  // in the update order, it is switched on too late for that frame.
  RecorderOf(a).onFrame = [&] { later.SetActive(true); };
  Settle();
  EXPECT_TRUE(later.activeInHierarchy());
  Frames(1);
  EXPECT_EQ(journal, (Journal{"later:first", "later:update", "a:update", "draw"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedOffDuringAFrameGetsNoFurtherCall) {
  SceneObject& a = Recorded("a");
  SceneObject& b = Recorded("b");
  Settle();
  RecorderOf(a).onFrame = [&] { b.SetActive(false); };
  Frames(1);
  // `b` would be updated after `a`, so it is hidden before its turn and its update is left out.
  EXPECT_EQ(journal, (Journal{"a:update", "b:hidden", "draw"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndRunsHiddenThenDestroyed) {
  SceneObject& a = Recorded("a");
  SceneObject& b = Recorded("b");
  SceneObject& bChild = Recorded("bChild", &b);
  Settle();
  Weak<SceneObject> bHandle = b.handle();
  Weak<SceneObject> childHandle = bChild.handle();
  Weak<HookRecorder> recorderHandle = WeakOf(RecorderOf(b));
  RecorderOf(a).onFrame = [&] {
    engine().Destroy(b);
    // Empty at once, yet the object is still in the tree until the frame ends.
    EXPECT_FALSE(bHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(root().Find("b"), &b);
  };
  Frames(1);
  // Both objects are hidden before either is destroyed, parent first each time. Neither has an
  // update entry, since the Destroy call came before their turn.
  EXPECT_EQ(journal, (Journal{"a:update", "draw", "b:hidden", "bChild:hidden", "b:destroyed",
                              "bChild:destroyed"}));
  EXPECT_EQ(root().Find("b"), nullptr);
  EXPECT_EQ(bHandle.get(), nullptr);
}

struct DestroyCase {
  const char* name;
  // Whether the object is created active; if not, it never wakes, and destroying it runs no hook.
  bool everShown;
  bool activeAtDestroy;
  Journal expected;
};

TEST_F(LifecycleTest, DestroyRunsOnlyTheHooksThatBelongToTheObjectsState) {
  const DestroyCase cases[] = {
      {"active", true, true, {"x:hidden", "x:destroyed"}},
      {"switched off after being shown", true, false, {"x:destroyed"}},
      {"never active", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& x = Recorded("x", nullptr, c.everShown);
    x.SetActive(c.activeAtDestroy);
    // Drops the entries made by creating and switching x, including the hidden one of the second
    // case, so that what follows comes from Destroy.
    journal.clear();
    engine().Destroy(x);
    engine().Destroy(x);  // twice is once
    Frames(1);
    journal.erase(std::remove(journal.begin(), journal.end(), "x:update"), journal.end());
    journal.erase(std::remove(journal.begin(), journal.end(), "draw"), journal.end());
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(LifecycleTest, ADestroyedHookMayDestroyAnotherObjectInTheSameFrameEnd) {
  SceneObject& a = Recorded("a");
  SceneObject& b = Recorded("b");
  Settle();
  // Runs while the frame end is already handling `a`; `b` must still be taken in that same pass,
  // as one frame is all the test runs.
  RecorderOf(a).onDestroyed = [&] { engine().Destroy(b); };
  engine().Destroy(a);
  Frames(1);
  EXPECT_EQ(journal,
            (Journal{"b:update", "draw", "a:hidden", "a:destroyed", "b:hidden", "b:destroyed"}));
  EXPECT_EQ(root().childCount(), 0);
}

TEST_F(LifecycleTest, ApplicationPausedReachesActiveObjectsOnly) {
  SceneObject& a = Recorded("a");
  Recorded("off", nullptr, false);
  Recorded("aChild", &a);
  journal.clear();
  engine().SendApplicationPaused(true);
  engine().SendApplicationPaused(false);
  EXPECT_EQ(journal, (Journal{"a:paused", "aChild:paused", "a:resumed", "aChild:resumed"}));
}

}  // namespace
