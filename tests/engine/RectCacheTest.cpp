/*
 * Checks that the layout values a RectTransform keeps between reads equal those worked out from
 * scratch. Build makes a small tree under a canvas, ReadAll fills its caches, one change is
 * applied, and ExpectMatchesUncached compares the child with a twin chain built afterwards by
 * FreshTwin. The order matters: without the reads before the change there would be nothing stale
 * to catch. The table of changes runs twice, the second time with the caches filled inside a
 * ReadPass, and the last test covers changes made while such a pass is still open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace enginetest;

namespace {

// Canvas > grand > parent > child, plus a spare object to move the child under.
struct Tree {
  SceneObject* canvas;
  SceneObject* grand;
  SceneObject* parent;
  SceneObject* child;
  SceneObject* other;
};

// The twin gets just the fields listed here, so a new field that affects layout has to be copied
// too, or the twin would keep its default and the comparison would fail.
void CopyLayout(const RectTransform& from, RectTransform& to) {
  to.anchorMin = from.anchorMin;
  to.anchorMax = from.anchorMax;
  to.pivot = from.pivot;
  to.anchoredPosition = from.anchoredPosition;
  to.sizeDelta = from.sizeDelta;
  to.localScale = from.localScale;
  to.rotation = from.rotation;
}

// A copy of the object's chain of parents made of new objects, whose first reads
// compute everything from scratch: the uncached answer the cached one must equal.
SceneObject& FreshTwin(const SceneObject& o, SceneObject& sceneRoot) {
  // The recursion climbs until the parent is null or a scene root, then builds downwards. The
  // scene root itself is not copied: the twin chain hangs under the given one.
  const SceneObject* up = o.parent();
  SceneObject& twinParent = (!up || up->isRoot()) ? sceneRoot : FreshTwin(*up, sceneRoot);
  SceneObject& twin = twinParent.CreateChild(o.name() + "-twin");
  CopyLayout(o.rect(), twin.rect());
  return twin;
}

// Compares bytes, so the cached result has to be exactly the recomputed one; there is no
// tolerance, and 0 and -0 count as different.
bool Same(const Affine& a, const Affine& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(Vec2 a, Vec2 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each call leaves its twin chain in the scene under sceneRoot. The twin is made after the change
// under test, so it has never held an older value.
void ExpectMatchesUncached(const SceneObject& o, SceneObject& sceneRoot) {
  SceneObject& twin = FreshTwin(o, sceneRoot);
  const RectTransform& cached = o.rect();
  const RectTransform& fresh = twin.rect();
  EXPECT_TRUE(Same(cached.size(), fresh.size()));
  EXPECT_TRUE(Same(cached.rect().min, fresh.rect().min));
  EXPECT_TRUE(Same(cached.rect().max, fresh.rect().max));
  EXPECT_TRUE(Same(cached.PivotInParent(), fresh.PivotInParent()));
  EXPECT_TRUE(Same(cached.LocalToParent(), fresh.LocalToParent()));
  EXPECT_TRUE(Same(cached.LocalToWorld(), fresh.LocalToWorld()));
}

// Reads everything the cache holds, as drawing and hit-testing do.
void ReadAll(const SceneObject& o) {
  const RectTransform& r = o.rect();
  (void)r.size();
  (void)r.rect();
  (void)r.PivotInParent();
  (void)r.LocalToParent();
  (void)r.WorldCenter();
}

class RectCacheTest : public EngineFixture {
 protected:
  // The child's anchors are apart on both axes, which ties its size as well as its place to the
  // parent, and the parent is stretched over grand in the same way. A change of grand's size
  // therefore has to travel through two levels to reach the child.
  Tree Build() {
    Tree t;
    t.canvas = &root().CreateChild("Canvas");
    t.canvas->AddComponent<Canvas>();
    t.grand = &t.canvas->CreateChild("grand");
    t.grand->rect().Place({0.5f, 0.5f}, {10, -40}, {600, 800});
    t.parent = &t.grand->CreateChild("parent");
    t.parent->rect().Stretch(20, 30, 40, 50);
    t.child = &t.parent->CreateChild("child");
    t.child->rect().anchorMin = {0.25f, 0.5f};
    t.child->rect().anchorMax = {0.75f, 1};
    t.child->rect().pivot = {0, 1};
    t.child->rect().anchoredPosition = {5, -7};
    t.child->rect().sizeDelta = {-10, 20};
    t.other = &t.canvas->CreateChild("other");
    t.other->rect().Place({1, 0}, {-100, 200}, {300, 100}, {1, 0});
    t.other->rect().rotation = 15;
    return t;
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(Tree&, RecordingBackend&, Engine&)> change;
};

// The child is what gets compared, so an entry changes the child itself, something above it, or
// the screen the canvas depends on.
const ChangeCase kChanges[] = {
    {"own anchored position nudged",
     [](Tree& t, auto&, auto&) { t.child->rect().anchoredPosition.x += 1; }},
    {"own anchorMin", [](Tree& t, auto&, auto&) { t.child->rect().anchorMin.y = 0; }},
    {"own anchorMax", [](Tree& t, auto&, auto&) { t.child->rect().anchorMax.x = 1; }},
    {"own pivot",
     [](Tree& t, auto&, auto&) {
       t.child->rect().pivot = {0.5f, 0.5f};
     }},
    {"own sizeDelta", [](Tree& t, auto&, auto&) { t.child->rect().sizeDelta.y -= 60; }},
    {"own scale", [](Tree& t, auto&, auto&) { t.child->rect().SetUniformScale(0.5f); }},
    {"own rotation", [](Tree& t, auto&, auto&) { t.child->rect().rotation = 90; }},
    {"own size set through a reference held across reads",
     [](Tree& t, auto&, auto&) {
       // The write through the held reference comes after the read and calls nothing on the
       // RectTransform, so the change can be noticed only by looking at the field's value.
       Vec2& held = t.child->rect().sizeDelta;
       ReadAll(*t.child);
       held = {1, 2};
     }},
    {"parent moved", [](Tree& t, auto&, auto&) { t.parent->rect().anchoredPosition.y += 12; }},
    {"parent's margins changed",
     [](Tree& t, auto&, auto&) { t.parent->rect().Stretch(0, 0, 0, 90); }},
    {"grandparent scaled",
     [](Tree& t, auto&, auto&) {
       t.grand->rect().localScale = {2, 0.5f};
     }},
    {"grandparent resized",
     [](Tree& t, auto&, auto&) {
       t.grand->rect().SetSize({300, 300});
     }},
    {"grandparent moved",
     [](Tree& t, auto&, auto&) { t.grand->rect().anchoredPosition = {-25, 60}; }},
    {"grandparent rotated", [](Tree& t, auto&, auto&) { t.grand->rect().rotation = -30; }},
    {"reparented", [](Tree& t, auto&, auto&) { t.child->SetParent(t.other); }},
    {"reparented under an object of the same size elsewhere",
     [](Tree& t, auto&, auto&) {
       // Size, pivot and rotation are made equal to the old parent's first, so a cache that
       // checked no more than these would keep the child's old place.
       t.other->rect().rotation = 0;
       t.other->rect().pivot = t.parent->rect().pivot;
       t.other->rect().SetSize(t.parent->rect().size());
       t.child->SetParent(t.other);
     }},
    {"moved to the top of the scene", [](Tree& t, auto&, auto&) { t.child->SetParent(nullptr); }},
    {"reparented, the old parent changed afterwards",
     [](Tree& t, auto&, auto&) {
       // The read in between fills the cache under the new parent. After that the old parent's
       // change must have no effect, while the new parent's move must still be seen.
       t.child->SetParent(t.other);
       ReadAll(*t.child);
       t.parent->rect().sizeDelta = {-500, -500};
       t.other->rect().anchoredPosition.x -= 3;
     }},
    {"screen resized",
     [](Tree&, RecordingBackend& backend, Engine& engine) {
       // The step gives the canvas a frame to take up the new size before the comparison.
       backend.setScreenSize({1080, 2400});
       engine.Step(kFrame);
     }},
    {"made active again after its parent moved",
     [](Tree& t, auto&, auto&) {
       t.child->SetActive(false);
       t.parent->rect().anchoredPosition = {-33, 44};
       t.child->SetActive(true);
     }},
    {"canvas shown again after the screen changed while it was hidden",
     [](Tree& t, RecordingBackend& backend, Engine& engine) {
       // The canvas is hidden during the frame in which the size changes, and no frame runs after
       // it is shown, so the very first read has to be right.
       t.canvas->SetActive(false);
       backend.setScreenSize({1280, 720});
       engine.Step(kFrame);
       t.canvas->SetActive(true);
     }},
};

TEST_F(RectCacheTest, EveryChangeIsSeenAtTheNextRead) {
  for (bool warmedWhileDrawing : {false, true}) {
    for (const auto& c : kChanges) {
      SCOPED_TRACE(std::string(c.name) +
                   (warmedWhileDrawing ? ", cache warmed in a read pass" : ""));
      // Some cases leave another screen size behind, so each one starts by putting back 720 x 1280
      // and running a frame.
      backend().setScreenSize({720, 1280});
      Frames(1);
      Tree t = Build();
      {
        // The optional ends the pass, if there is one, at the closing brace, before the change is
        // made.
        std::optional<RectTransform::ReadPass> pass;
        if (warmedWhileDrawing) pass.emplace();
        for (SceneObject* o : {t.canvas, t.grand, t.parent, t.child, t.other}) ReadAll(*o);
      }
      c.change(t, backend(), engine());
      ExpectMatchesUncached(*t.child, root());
      t.canvas->SetActive(false);  // out of the next case's way
    }
  }
}

TEST_F(RectCacheTest, AReadPassStillSeesAnObjectsOwnChangesAndForgetsItsTrustAfterwards) {
  Tree t = Build();
  {
    RectTransform::ReadPass pass;
    ReadAll(*t.child);
    t.child->rect().anchoredPosition = {70, 80};
    ExpectMatchesUncached(*t.child, root());
    // A parent changed inside the pass: its children may trust the old one until the pass ends.
    t.grand->rect().rotation = 45;
  }
  ExpectMatchesUncached(*t.child, root());
}

}  // namespace
