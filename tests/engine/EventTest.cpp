/*
 * Checks the order in which an event calls its subscribers, what a change to the list does in the
 * middle of a raise, and that a warm raise does not allocate. The subscribers write their numbers
 * into a list, and the second can run an action that changes the event from inside the call. Each
 * change is judged by two raises: the one it happens in and the one after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "support/AllocationCounter.h"

using namespace engine;
using testsupport::AllocationCounter;

namespace {

// Three subscribers that write their number; `act` runs inside the second one.
struct Fixture {
  Event<int> event;
  std::vector<int> calls;
  Event<int>::Handle handles[3]{};
  std::function<void()> act;

  Fixture() {
    // The subscribers capture `this`, so a Fixture must stay where it was built and not be copied
    // or moved.
    for (int i = 0; i < 3; ++i)
      handles[i] = event.Subscribe([this, i](int) {
        calls.push_back(i);
        if (i == 1 && act) act();
      });
  }
  std::vector<int> Raise() {
    calls.clear();
    event.Raise(0);
    return calls;
  }
};

TEST(EventTest, RaisesInOrderOfSubscription) {
  Fixture f;
  EXPECT_EQ(f.Raise(), (std::vector<int>{0, 1, 2}));
  f.event.Unsubscribe(f.handles[0]);
  EXPECT_EQ(f.Raise(), (std::vector<int>{1, 2}));
  EXPECT_EQ(f.event.size(), 2u);
}

struct ChangeCase {
  const char* name;
  std::function<void(Fixture&)> act;  // inside subscriber 1
  std::vector<int> thisRaise, nextRaise;
};

TEST(EventTest, ChangesDuringARaiseAreSafe) {
  const ChangeCase cases[] = {
      {"unsubscribing a later one skips it at once",
       [](Fixture& f) { f.event.Unsubscribe(f.handles[2]); },
       {0, 1},
       {0, 1}},
      {"unsubscribing itself finishes this call and no more",
       [](Fixture& f) { f.event.Unsubscribe(f.handles[1]); },
       {0, 1, 2},
       {0, 2}},
      {"unsubscribing an earlier one affects the next raise",
       [](Fixture& f) { f.event.Unsubscribe(f.handles[0]); },
       {0, 1, 2},
       {1, 2}},
      {"subscribing is called from the next raise on",
       [](Fixture& f) {
         f.act = nullptr;
         f.event.Subscribe([&f](int) { f.calls.push_back(9); });
       },
       {0, 1, 2},
       {0, 1, 2, 9}},
      {"subscribing then unsubscribing the new one leaves nothing",
       [](Fixture& f) {
         f.act = nullptr;
         f.event.Unsubscribe(f.event.Subscribe([&f](int) { f.calls.push_back(9); }));
       },
       {0, 1, 2},
       {0, 1, 2}},
      {"clearing stops the rest", [](Fixture& f) { f.event.Clear(); }, {0, 1}, {}},
      {"a nested raise sees the same list",
       [](Fixture& f) {
         // Without this the nested raise would reach subscriber 1, raise again and never end. The
         // outer raise calls 0 and 1, the nested one 0, 1 and 2, and then the outer one goes on
         // with 2.
         f.act = nullptr;
         f.event.Raise(1);
       },
       {0, 1, 0, 1, 2, 2},
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Stays set for the second raise unless the case clears it. When subscriber 2 or 0 was
    // dropped, the second raise therefore unsubscribes a handle that is already gone, which must
    // change nothing.
    f.act = [&] { c.act(f); };
    EXPECT_EQ(f.Raise(), c.thisRaise);
    EXPECT_EQ(f.Raise(), c.nextRaise);
  }
}

TEST(EventTest, ARaiseAllocatesNothing) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  Event<float> event;
  float sum = 0;
  std::vector<Event<float>::Handle> handles;
  for (int i = 0; i < 6; ++i) handles.push_back(event.Subscribe([&sum](float v) { sum += v; }));
  event.Unsubscribe(handles[2]);
  // One raise before counting starts, so that work left over from the subscribing and
  // unsubscribing is not charged to the loop.
  event.Raise(1);
  AllocationCounter counter;
  for (int i = 0; i < 100; ++i) event.Raise(0.5f);
  EXPECT_EQ(counter.count(), 0);
  // Five subscribers are left. The first raise adds 5 x 1, the hundred others 5 x 0.5 x 100 = 250,
  // so the sum is 255.
  EXPECT_FLOAT_EQ(sum, 5 + 5 * 50);
}

// Without this the zero counts above could come from a counter that never counts.
TEST(EventTest, TheAllocationCounterSeesAllocations) {
  if (!testsupport::kAllocationsCounted) GTEST_SKIP() << testsupport::kNotCounted;
  AllocationCounter counter;
  std::vector<int> grown;
  grown.reserve(100);
  // The empty assembly takes the pointer and claims to touch memory, which keeps the compiler from
  // removing an allocation nobody uses.
  asm volatile("" : : "r"(grown.data()) : "memory");
  EXPECT_EQ(counter.count(), 1);
}

}  // namespace
