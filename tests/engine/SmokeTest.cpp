/*
 * Takes one small engine through the life of its objects in a single test: load, first frame,
 * hiding, a timed routine and destruction. Components append tagged lines to one log, and the test
 * clears it between stages so that each comparison covers one stage. The stages build on each
 * other and have to run in this order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// The log is borrowed, so it has to outlive the last hook call.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Wake() override { log->push_back(tag + ":wake"); }
  void Shown() override { log->push_back(tag + ":shown"); }
  void FirstFrame() override { log->push_back(tag + ":first"); }
  void FrameUpdate() override { log->push_back(tag + ":update"); }
  void Hidden() override { log->push_back(tag + ":hidden"); }
  void Destroyed() override { log->push_back(tag + ":destroyed"); }
};

struct Waiter : Component {
  std::vector<std::string>* log;
  explicit Waiter(std::vector<std::string>* l) : log(l) {}
  // The part up to the first co_await runs inside StartRoutine(), so "step0" is there before any
  // frame.
  Routine Run() {
    log->push_back("step0");
    co_await WaitSeconds(0.5f);
    log->push_back("step1");
    co_await EndOfFrame();
    log->push_back("step2");
  }
};
}  // namespace

TEST(EngineSmoke, HooksRoutinesAndDestroy) {
  Log::SetEcho(false);
  Engine engine;
  std::vector<std::string> log;
  engine.scenes().Register("S", [&](Scene& s) {
    auto& a = s.root().CreateChild("a");
    a.AddComponent<Recorder>(&log, "a");
    auto& b = a.CreateChild("b");
    b.AddComponent<Recorder>(&log, "b");
  });
  engine.scenes().LoadSceneNow("S");
  EXPECT_EQ(log, (std::vector<std::string>{"a:wake", "a:shown", "b:wake", "b:shown"}));
  log.clear();
  engine.Step(0.1f);
  // All first-frame hooks come before any update, so an update can rely on them.
  EXPECT_EQ(log, (std::vector<std::string>{"a:first", "b:first", "a:update", "b:update"}));
  log.clear();
  SceneObject* a = engine.scenes().active()->Find("a");
  a->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:hidden", "b:hidden"}));
  a->SetActive(true);
  log.clear();

  auto& w = a->AddComponent<Waiter>(&log);
  w.StartRoutine(w.Run());
  EXPECT_EQ(log.back(), "step0");
  // Six steps make 0.6 s, enough to pass the 0.5 s wait and reach the end of that frame.
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_NE(std::find(log.begin(), log.end(), "step2"), log.end());

  auto weak = a->handle();
  engine.Destroy(*a);
  EXPECT_FALSE(weak);  // counts as destroyed at once
  log.clear();
  engine.Step(0.1f);
  // The handle is empty at once, but the hooks wait for the next step, where hiding comes first
  // and no update precedes it.
  EXPECT_EQ(log.front(), "a:hidden");
  EXPECT_EQ(engine.scenes().active()->Find("a"), nullptr);
}
