/*
 * Checks what game code sees of touches and the back key in each frame, whatever the number and
 * timing of the raw events. Small feed functions hold the events, InputTest delivers them before a
 * frame or while it polls, and a probe component writes one line for each frame. A table pairs the
 * events of each frame with the expected lines. Separate tests cover the movement since the last
 * frame and blocked input.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Writes what the game sees of the touches in each frame: "none" or the
// phases of every touch, with the first one's position.
class TouchProbe : public Component {
 public:
  explicit TouchProbe(std::vector<std::string>& seen) : seen_(&seen) {}
  void FrameUpdate() override {
    const Input& in = Engine::Get().input();
    std::string frame;
    // Phases are joined in touch order, so "still+began" means the first finger rests while a
    // second one lands.
    for (int i = 0; i < in.touchCount(); ++i) frame += (i ? "+" : "") + Name(in.GetTouch(i).phase);
    if (in.touchCount() > 0) {
      Vec2 p = in.GetTouch(0).position;
      // Positions are cut to whole numbers, so the table uses whole coordinates.
      frame +=
          "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // The back key is added after any touches and also stands alone, so a frame reads "none" only
    // when neither is present.
    if (in.backKeyDown()) frame += frame.empty() ? "back" : " back";
    seen_->push_back(frame.empty() ? "none" : frame);
  }
  static std::string Name(TouchPhase p) {
    switch (p) {
      case TouchPhase::Began:
        return "began";
      case TouchPhase::Moved:
        return "moved";
      case TouchPhase::Stationary:
        return "still";
      case TouchPhase::Ended:
        return "ended";
      case TouchPhase::Canceled:
        return "canceled";
    }
    // Reached only by a value outside the enum.
    return "?";
  }

 private:
  std::vector<std::string>* seen_;
};

using Feed = std::function<void(Input&)>;
// Captures by copy, because the feed runs later, when the arguments are long gone.
Feed Down(int finger, Vec2 p) {
  return [=](Input& in) { in.TouchDown(finger, p); };
}
Feed Move(int finger, Vec2 p) {
  return [=](Input& in) { in.TouchMove(finger, p); };
}
Feed Up(int finger, Vec2 p) {
  return [=](Input& in) { in.TouchUp(finger, p); };
}
Feed Cancel(int finger) {
  return [=](Input& in) { in.TouchCancel(finger); };
}
Feed Back() {
  return [](Input& in) { in.PressBack(); };
}

// Both lists have one entry for each frame, and an empty inner list is a frame in which no event
// arrives.
struct PhaseCase {
  const char* name;
  bool multiTouch;
  std::vector<std::vector<Feed>> frames;  // what arrives before each frame
  std::vector<std::string> expected;      // what the game sees in each frame
};

// A phase lasts at least one frame, even when the events come faster. Down at 10, 20 and up at 12,
// 22 before one frame give began@10,20, and the release waits for the next frame as ended@12,22. A
// move in the press frame changes the position but not the phase.
const PhaseCase kPhaseCases[] = {
    {"press, hold, move, hold, release",
     true,
     {{Down(0, {10, 20})}, {}, {Move(0, {15, 25})}, {}, {Up(0, {16, 26})}, {}},
     {"began@10,20", "still@10,20", "moved@15,25", "still@15,25", "ended@16,26", "none"}},
    {"press and release in one frame show as began, then ended",
     true,
     {{Down(0, {10, 20}), Up(0, {12, 22})}, {}, {}},
     {"began@10,20", "ended@12,22", "none"}},
    {"a move in the press frame keeps it began",
     true,
     {{Down(0, {10, 20}), Move(0, {30, 40})}, {}},
     {"began@30,40", "still@30,40"}},
    {"several moves in one frame make one move",
     true,
     {{Down(0, {0, 0})}, {Move(0, {5, 5}), Move(0, {9, 9})}, {}},
     {"began@0,0", "moved@9,9", "still@9,9"}},
    {"cancelled",
     true,
     {{Down(0, {1, 2})}, {Cancel(0)}, {}},
     {"began@1,2", "canceled@1,2", "none"}},
    {"pressed and cancelled in one frame",
     true,
     {{Down(0, {1, 2}), Cancel(0)}, {}, {}},
     {"began@1,2", "canceled@1,2", "none"}},
    {"two fingers with multi-touch",
     true,
     {{Down(0, {1, 1})}, {Down(1, {50, 50})}, {Up(0, {1, 1})}, {}},
     {"began@1,1", "still+began@1,1", "ended+still@1,1", "still@50,50"}},
    {"multi-touch off: a second finger never shows",
     false,
     {{Down(0, {1, 1})},
      {Down(1, {50, 50})},
      {Up(0, {1, 1})},
      {Move(1, {60, 60})},
      {Up(1, {60, 60})}},
     {"began@1,1", "still@1,1", "ended@1,1", "none", "none"}},
    {"multi-touch off: a finger after the first is gone is the touch",
     false,
     {{Down(0, {1, 1})}, {Up(0, {1, 1})}, {Down(1, {50, 50})}, {}},
     {"began@1,1", "ended@1,1", "began@50,50", "still@50,50"}},
    {"the back key shows in one frame", true, {{Back()}, {}}, {"back", "none"}},
};

class InputTest : public EngineFixture {
 protected:
  // The probe keeps a pointer to seen, which is destroyed before the engine in the base class, so
  // the probe must not write to it from a shutdown hook.
  InputTest() { root().CreateChild("probe").AddComponent<TouchProbe>(seen); }

  // Feeds each frame's events either between frames, as a test does, or when
  // the frame polls, as a platform does; the game must see the same.
  std::vector<std::string> Run(const PhaseCase& c, bool throughBackend) {
    // Some cases end with a finger still down, which would otherwise leak into the next one.
    engine().input().Reset();
    engine().input().multiTouchEnabled = c.multiTouch;
    Frames(1);
    // Drops the line written by the clearing frame, so entry 0 belongs to the first frame of the
    // case.
    seen.clear();
    for (const auto& feeds : c.frames) {
      for (const auto& feed : feeds) {
        // Queued feeds run when the next frame polls and are then discarded, so each is delivered
        // once.
        if (throughBackend)
          backend().pending.push_back(feed);
        else
          feed(engine().input());
      }
      Frames(1);
    }
    return seen;
  }
  std::vector<std::string> seen;
};

TEST_F(InputTest, EachFrameShowsOnePhasePerFinger) {
  // All cases run in both ways on the same engine, which also shows that a reset leaves nothing
  // behind.
  for (bool throughBackend : {false, true}) {
    for (const auto& c : kPhaseCases) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (throughBackend ? " (polled)" : " (between frames)"));
      EXPECT_EQ(Run(c, throughBackend), c.expected);
    }
  }
}

TEST_F(InputTest, DeltaPositionIsTheMoveSinceTheLastFrame) {
  // An impossible start value, so the first check fails if the hook never saw a touch.
  Vec2 delta{-1, -1};
  root().CreateChild("delta").AddComponent<HookRecorder>(journal, "d").onFrame = [&] {
    if (engine().input().touchCount()) delta = engine().input().GetTouch(0).deltaPosition;
  };
  engine().input().TouchDown(0, {10, 10});
  Frames(1);
  EXPECT_EQ(delta, (Vec2{0, 0}));
  engine().input().TouchMove(0, {13, 10});
  engine().input().TouchMove(0, {15, 14});
  Frames(1);
  // Both moves count together, from 10, 10 to 15, 14, and not just the last step of 2, 4.
  EXPECT_EQ(delta, (Vec2{5, 4}));
  Frames(1);
  EXPECT_EQ(delta, (Vec2{0, 0}));
}

TEST_F(InputTest, ABlockedInputHidesTouchesAndTheBackKeyFromTheGame) {
  engine().input().blocked = true;
  // Blocking is in force for a whole frame before the finger lands, so there is no held touch to
  // cancel.
  Frames(1);
  engine().input().TouchDown(0, {1, 1});
  engine().input().PressBack();
  Frames(1);
  EXPECT_EQ(seen.back(), "none");
  EXPECT_EQ(engine().input().rawTouchCount(), 1);
  engine().input().blocked = false;
  Frames(1);
  // The finger returns as still, not began, because its first frame passed while blocked. The back
  // press is not kept for later either.
  EXPECT_EQ(seen.back(), "still@1,1");
}

}  // namespace
