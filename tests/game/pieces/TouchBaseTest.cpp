// The touch source: one event per frame for the first touch of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/pieces/TouchBase.h"

namespace {

using Type = TouchBase::TouchBaseType;
using engine::Vec2;

// Polls the touch source once a frame, as the board's step does.
class Poller : public engine::Component {
 public:
  // Input reaches the callback only through this call. The touch source is looked up on the
  // poller's own object, so both components must sit on the same one.
  void FrameUpdate() override {
    object().GetComponent<TouchBase>()->InvokeUpdate(engine::Engine::Get().time().deltaTime());
  }
};

// One call of the touch callback, recorded with all its arguments.
struct Event {
  int index;
  Type type;
  Vector3 pos;
  // Lets whole lists be compared, so an extra, missing or reordered event fails as well as a wrong
  // one.
  bool operator==(const Event&) const = default;
};

// Puts a touch source and its poller in a small scene and records what the callback reports. A
// test feeds touches through Frame and compares the events of that one step.
class TouchSource : public ::testing::Test {
 protected:
  TouchSource() {
    engine.scenes().Register("Touch", [this](engine::Scene& scene) {
      engine::SceneObject& board = scene.root().CreateChild("board");
      touch = &board.AddComponent<TouchBase>();
      board.AddComponent<Poller>();
    });
    // Runs the builder above before returning, which sets touch. Registering the callback has to
    // wait until then.
    engine.scenes().LoadSceneNow("Touch");
    touch->RegistTouchFunc([this](int32_t index, Type type, Vector3 pos) {
      events.push_back({index, type, pos});
    });
  }
  engine::Input& input() { return engine.input(); }
  // Feeds one frame's input, runs the frame and returns what it reported.
  std::vector<Event> Frame(const std::function<void(engine::Input&)>& feed = {}) {
    // Emptied before the step, so the returned copy holds this frame's events and none from
    // earlier ones.
    events.clear();
    if (feed) feed(input());
    engine.Step(1.f / 60);
    return events;
  }

  engine::Engine engine;
  TouchBase* touch = nullptr;
  std::vector<Event> events;
};

using Events = std::vector<Event>;

TEST_F(TouchSource, ReportsBeginMovesAndEndOfOneFinger) {
  // The rows are consecutive frames of one touch. Each depends on the state left by the rows
  // before it, so they cannot be reordered or run alone. The finger's id is 3, yet the reported
  // index is 0.
  const struct {
    const char* name;
    std::function<void(engine::Input&)> feed;
    Events expected;
  } frames[] = {
      {"no touch", {}, {}},
      {"down",
       [](auto& in) {
         in.TouchDown(3, {100, 200});
       },
       {{0, Type::TouchBegan, {100, 200, 0}}}},
      {"held still", {}, {}},
      {"moved",
       [](auto& in) {
         in.TouchMove(3, {150, 260});
       },
       {{0, Type::TouchMove, {150, 260, 0}}}},
      {"moved across cells in one frame",
       [](auto& in) {
         // Two moves before one step give a single event with the last position, (320, 410). The
         // point passed on the way is not reported.
         in.TouchMove(3, {200, 300});
         in.TouchMove(3, {320, 410});
       },
       {{0, Type::TouchMove, {320, 410, 0}}}},
      {"held still again", {}, {}},
      {"up",
       [](auto& in) {
         in.TouchUp(3, {330, 420});
       },
       {{0, Type::TouchFinished, {330, 420, 0}}}},
      {"gone", {}, {}},
  };
  for (const auto& f : frames) EXPECT_EQ(Frame(f.feed), f.expected) << f.name;
}

TEST_F(TouchSource, CancelledTouchFinishes) {
  Frame([](auto& in) { in.TouchDown(0, {10, 20}); });
  Frame([](auto& in) { in.TouchMove(0, {30, 40}); });
  // A cancel carries no position, so the finish is reported where the finger was last seen, at
  // (30, 40).
  EXPECT_EQ(Frame([](auto& in) { in.TouchCancel(0); }),
            (Events{{0, Type::TouchFinished, {30, 40, 0}}}));
}

TEST_F(TouchSource, TapWithinOneFrameBeginsThenFinishesNextFrame) {
  // Down and up both arrive before the step, but a frame reports one event. The begin comes now
  // and the finish in the next frame, although that frame is fed no input.
  EXPECT_EQ(Frame([](auto& in) {
              in.TouchDown(0, {5, 6});
              in.TouchUp(0, {5, 6});
            }),
            (Events{{0, Type::TouchBegan, {5, 6, 0}}}));
  EXPECT_EQ(Frame(), (Events{{0, Type::TouchFinished, {5, 6, 0}}}));
}

TEST_F(TouchSource, OnlyTheFirstFingerIsReportedThenTheNextTakesOver) {
  EXPECT_EQ(Frame([](auto& in) {
              in.TouchDown(1, {10, 10});
              in.TouchDown(2, {500, 500});
            }),
            (Events{{0, Type::TouchBegan, {10, 10, 0}}}));
  EXPECT_EQ(Frame([](auto& in) {
              in.TouchMove(2, {520, 520});
            }),
            Events{})
      << "the second finger is not the first of the list";
  // Lifting finger 1 uses up this frame's event. Finger 2 is first from the next frame on, but its
  // begin was never reported, so a listener must cope with a move that has no begin before it.
  EXPECT_EQ(Frame([](auto& in) {
              in.TouchUp(1, {12, 12});
            }),
            (Events{{0, Type::TouchFinished, {12, 12, 0}}}));
  EXPECT_EQ(Frame(), Events{}) << "the remaining finger is held still";
  EXPECT_EQ(Frame([](auto& in) {
              in.TouchMove(2, {540, 530});
            }),
            (Events{{0, Type::TouchMove, {540, 530, 0}}}))
      << "a move without a begin, always index 0";
}

TEST_F(TouchSource, RegisteringAgainReplacesTheCallback) {
  int second = 0;
  touch->RegistTouchFunc([&second](int32_t, Type, Vector3) { ++second; });
  Frame([](auto& in) { in.TouchDown(0, {1, 1}); });
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(second, 1);
  // An empty callback is allowed, so the source has to test for one before it calls.
  touch->RegistTouchFunc(nullptr);
  Frame([](auto& in) { in.TouchMove(0, {2, 2}); });
  EXPECT_EQ(second, 1) << "no callback: nothing to call";
}

TEST_F(TouchSource, EntryPointsForwardToTheirCallbacksWhenSet) {
  std::vector<int> calls;
  // TouchEvent takes no index and reports 0, while ActiveOnTouched passes on the index it is
  // given, here 4.
  touch->TouchEvent(Type::TouchMove, {7, 8, 0});
  EXPECT_EQ(events, (Events{{0, Type::TouchMove, {7, 8, 0}}}));
  touch->ActiveOnTouched(4, Type::TouchFinished, {1, 2, 3});
  EXPECT_EQ(events.back(), (Event{4, Type::TouchFinished, {1, 2, 3}}));

  touch->ActiveOnLongTap(Type::TouchBegan, {});  // no callback yet: nothing happens
  touch->ActiveOnGesture(Type::TouchBegan, TouchBase::ArrowType::Up, {});
  // Both callbacks write to one list, and the arrow callback adds 10 to tell them apart.
  // TouchFinished is 2 and Left is 4, which gives 2 and then 14.
  touch->RegistLongTapFunc([&](Type t, Vector3) { calls.push_back(static_cast<int>(t)); });
  touch->RegistArrowTapFunc(
      [&](Type, TouchBase::ArrowType a, Vector3) { calls.push_back(10 + static_cast<int>(a)); });
  touch->ActiveOnLongTap(Type::TouchFinished, {});
  touch->ActiveOnGesture(Type::TouchMove, TouchBase::ArrowType::Left, {});
  EXPECT_EQ(calls, (std::vector<int>{2, 14}));
}

TEST_F(TouchSource, TouchPointMarkerGoesToTheTopOfTheScene) {
  touch->AddTouchPoint({1, 2, 0});  // no marker template: nothing is made
  const int before = engine.scenes().active()->root().childCount();
  touch->touchPoint = [] { return engine::SceneObject::Create("marker"); };
  touch->AddTouchPoint({40, 50, 0});
  engine::SceneObject& root = engine.scenes().active()->root();
  ASSERT_EQ(root.childCount(), before + 1);
  // The old child count is the index of the newest child, so this also shows that the marker was
  // added last, after its siblings.
  EXPECT_EQ(root.child(before)->name(), "marker");
  EXPECT_EQ(root.child(before)->rect().anchoredPosition, Vec2(40, 50));
}

}  // namespace
