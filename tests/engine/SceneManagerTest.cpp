/*
 * Checks how the active scene is replaced: at once, at the next frame, or by a background load
 * that is held until allowed. Scenes are registered as builders whose recorded objects write their
 * hooks into the journal, so its order shows when the old scene goes and the new one wakes.
 * Further tests cover scenes built in steps, objects kept across a switch, unknown names and
 * shutting down.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

Routine Forever(Journal* journal) {
  // The wait comes first, so starting the routine writes nothing. It never ends by itself, so only
  // the end of its owner can silence it.
  for (;;) {
    co_await NextFrame();
    journal->push_back("routine");
  }
}

// Scenes "A" and "B", each with one recorded object named after the scene.
class SceneManagerTest : public EngineFixture {
 protected:
  SceneManagerTest() {
    // The builders run later, at each load, so they hold their own copy of the name.
    for (std::string name : {"A", "B"})
      engine().scenes().Register(name, [this, name](Scene& s) {
        s.root().CreateChild(name + "obj").AddComponent<HookRecorder>(journal, name);
      });
    engine().scenes().LoadSceneNow("A");
    Settle();
  }
  std::string Active() { return engine().scenes().active()->name(); }
  SceneObject* InActive(const std::string& name) { return engine().scenes().active()->Find(name); }
};

TEST_F(SceneManagerTest, APlainLoadSwitchesAtTheStartOfTheNextFrame) {
  Weak<SceneObject> old = InActive("Aobj")->handle();
  RecorderOf(*InActive("Aobj")).StartRoutine(Forever(&journal));
  // This only notes the request: scene A stays active and no hook runs until the next frame
  // begins.
  engine().scenes().LoadScene("B");
  EXPECT_EQ(Active(), "A");
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(Active(), "B");
  EXPECT_FALSE(old);
  // The old scene is hidden and destroyed before the new one wakes, and the new one is updated and
  // drawn in that same frame. A's routine does not get another turn.
  EXPECT_EQ(journal, (Journal{"A:hidden", "A:destroyed", "B:wake", "B:shown", "B:first", "B:update",
                              "draw"}));
  Frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine"), 0);
}

TEST_F(SceneManagerTest, ABackgroundLoadIsHeldAtNineTenthsUntilAllowed) {
  auto load = engine().scenes().LoadSceneAsync("B");
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    progress.push_back(load->progress());
  }
  // The load starts with activation not allowed, so progress stops at 0.9 for as long as nobody
  // allows it.
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(Active(), "A");
  ASSERT_NE(engine().scenes().held(), nullptr) << "a platform may read ahead what it will show";
  EXPECT_EQ(engine().scenes().held()->name(), "B");
  // Scene A goes on running during the load. With its updates and the draws removed, an entry left
  // over could only come from the held scene.
  std::erase(journal, "draw");
  std::erase(journal, "A:update");
  EXPECT_TRUE(journal.empty()) << "the held scene wakes nothing";
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(engine().scenes().held(), nullptr);
  EXPECT_EQ(journal, (Journal{"A:hidden", "A:destroyed", "B:wake", "B:shown", "B:first", "B:update",
                              "draw"}));
}

// "C" is built in three steps, each noting itself and adding an object.
class SteppedSceneTest : public SceneManagerTest {
 protected:
  SteppedSceneTest() {
    // The list is made first and its steps run later, possibly frames apart, so each step copies
    // its part name. The scene is held by reference and has to stay in place until the last step.
    engine().scenes().RegisterSteps("C", [this](Scene& s) {
      SceneSteps steps;
      for (std::string part : {"c1", "c2", "c3"})
        steps.push_back([this, &s, part] {
          journal.push_back("build " + part);
          s.root().CreateChild(part).AddComponent<HookRecorder>(journal, part);
        });
      return steps;
    });
  }
  Journal Builds() const {
    Journal builds;
    for (const auto& line : journal)
      if (line.starts_with("build ")) builds.push_back(line);
    return builds;
  }
};

TEST_F(SteppedSceneTest, ABackgroundLoadBuildsAStepAFrameAndActivatesOnlyOnceWhole) {
  auto load = engine().scenes().LoadSceneAsync("C");
  load->allowSceneActivation = true;  // allowed at once: it still waits for the last step
  std::vector<float> progress;
  std::vector<size_t> built;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    progress.push_back(load->progress());
    built.push_back(Builds().size());
    EXPECT_EQ(Active(), "A") << "frame " << i;
    EXPECT_EQ(engine().scenes().held() != nullptr, i == 3) << "held only once whole; frame " << i;
  }
  // The first frame builds nothing and reports 0.5. The next three run a step each, with progress
  // rising towards 0.9, which is reached only with the last step. The switch itself takes a fifth
  // frame.
  EXPECT_EQ(built, (std::vector<size_t>{0, 1, 2, 3}));
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[0], 0.5f);
  EXPECT_LT(progress[1], progress[2]);
  EXPECT_LT(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[3], 0.9f);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& l) { return l.find(":wake") != std::string::npos; }),
            0)
      << "the held parts wake nothing";
  Frames(1);
  EXPECT_EQ(Active(), "C");
  EXPECT_TRUE(load->isDone());
  for (std::string part : {"c1", "c2", "c3"}) EXPECT_NE(InActive(part), nullptr) << part;
}

TEST_F(SteppedSceneTest, APlainLoadBuildsEveryStepInOneFrame) {
  engine().scenes().LoadScene("C");
  Frames(1);
  EXPECT_EQ(Active(), "C");
  EXPECT_EQ(Builds(), (Journal{"build c1", "build c2", "build c3"}));
}

TEST_F(SceneManagerTest, AnObjectKeptAcrossScenesSurvivesTheSwitch) {
  SceneObject& kept = root().CreateChild("kept");
  SceneObject& child = kept.CreateChild("inner");
  child.AddComponent<HookRecorder>(journal, "kept");
  Weak<SceneObject> handle = kept.handle();
  // Passing the inner object moves its top-level ancestor "kept", so the whole branch ends up
  // under the persistent root.
  engine().scenes().DontDestroyOnLoad(child);  // the whole top-level object moves
  Settle();
  engine().scenes().LoadScene("B");
  Frames(2);
  ASSERT_TRUE(handle);
  EXPECT_EQ(kept.parent(), &engine().scenes().persistentRoot());
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:hidden"), 0);
  // Two frames give two updates: the frame of the switch is not skipped for kept objects.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:update"), 2);
}

TEST_F(SceneManagerTest, AnUnknownSceneLogsALineAndLeavesTheGameWhereItIs) {
  engine().scenes().LoadScene("Nowhere");
  Frames(1);
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(Log::Count("Nowhere"), 1);
  auto load = engine().scenes().LoadSceneAsync("Nowhere");
  load->allowSceneActivation = true;
  Frames(3);
  // A failed background load still gives back an object and reports done, so code waiting for it
  // does not wait forever.
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(Log::Count("Nowhere"), 2);
}

TEST_F(SceneManagerTest, ShuttingTheEngineDownRunsTheDestroyedHooks) {
  SceneObject& kept = root().CreateChild("kept");
  kept.AddComponent<HookRecorder>(journal, "kept");
  engine().scenes().DontDestroyOnLoad(kept);
  journal.clear();
  engine().scenes().UnloadAll();
  // The active scene goes first and the kept objects after it, each hidden before it is destroyed.
  EXPECT_EQ(journal, (Journal{"A:hidden", "A:destroyed", "kept:hidden", "kept:destroyed"}));
}

}  // namespace
