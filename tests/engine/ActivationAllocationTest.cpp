/*
 * Counts heap allocations while an object with four children, each holding an empty component, is
 * switched off and on ten times, and expects none.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {
struct Quiet : Component {};
}  // namespace

// Pooled pieces switch on and off all game long; that must not touch the heap.
TEST(ActivationAllocation, SwitchingAPieceWithChildrenOffAndOnAllocatesNothing) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  Engine engine;
  engine.scenes().Register("S", [](Scene& s) {
    auto& piece = s.root().CreateChild("piece");
    piece.AddComponent<Quiet>();
    for (const char* name : {"disc", "label", "wave", "warn"})
      piece.CreateChild(name).AddComponent<Quiet>();
  });
  engine.scenes().LoadSceneNow("S");
  SceneObject* piece = engine.scenes().active()->Find("piece");
  // One uncounted round first, so storage set up on first use does not count against the steady
  // state.
  piece->SetActive(false);
  piece->SetActive(true);

  testsupport::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    piece->SetActive(false);
    piece->SetActive(true);
  }
  EXPECT_EQ(counter.count(), 0);
  // Shows that the last switch really reached a child.
  EXPECT_TRUE(piece->Find("warn")->activeInHierarchy());
}
