/*
 * Pins down when routines and delayed calls run within a frame and what ends them. Routines
 * started on the recorder write into the shared journal along with the host's hooks and the "draw"
 * entries, so comparing the journal checks the order of everything in a frame. The expected frame
 * numbers rest on a frame of 1/64 second. The order they show is update hooks, then routines, then
 * drawing, then routines waiting for the end of the frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Three steps a frame apart; each writes "tag<n>", then runs `between`.
Routine Steps(Journal* journal, std::string tag, std::function<void()> between) {
  // The tag and the callback are taken by value because the coroutine outlives the call that made
  // it. There is a wait after the last step too, so the routine ends one frame after writing
  // "tag2".
  for (int step = 0; step < 3; ++step) {
    journal->push_back(tag + std::to_string(step));
    if (between) between();
    co_await NextFrame();
  }
}

Routine WaitThenNote(Journal* journal, float seconds) {
  co_await WaitSeconds{seconds};
  journal->push_back("resumed");
}

Routine EndOfFrameThenNote(Journal* journal) {
  journal->push_back("eof-start");
  co_await EndOfFrame();
  journal->push_back("eof");
}

// Waits for the frame end, then starts `next` from there.
Routine EndOfFrameThenStart(Journal* journal, Component* owner, std::function<Routine()> next) {
  // The new routine runs up to its first wait inside StartRoutine, so its first entry comes before
  // "started-at-eof".
  co_await EndOfFrame();
  owner->StartRoutine(next());
  journal->push_back("started-at-eof");
}

Routine UntilThenNote(Journal* journal, const bool* flag) {
  // The flag is read through the pointer at each check, so it has to outlive the routine.
  co_await WaitUntil{[flag] { return *flag; }};
  journal->push_back("until");
}

class RoutineTest : public EngineFixture {
 protected:
  // The tests compare the whole journal, so Settle has to get the host's start-up entries out of
  // the way first. The recorder is looked up from host, which is why host is declared before it.
  RoutineTest() : host(Recorded("host")), recorder(RecorderOf(host)) { Settle(); }

  // Runs up to `frames` frames; the first (from 1) after which `entry` is in the journal, or 0.
  int FrameOf(const std::string& entry, int frames) {
    // An entry already in the journal counts as found in frame 1, so callers clear old ones first.
    // It stops at the frame that finds the entry and does not run the rest.
    for (int f = 1; f <= frames; ++f) {
      Frames(1);
      if (std::find(journal.begin(), journal.end(), entry) != journal.end()) return f;
    }
    return 0;
  }
  void Forget(const std::string& noise) {
    journal.erase(std::remove(journal.begin(), journal.end(), noise), journal.end());
  }

  SceneObject& host;
  HookRecorder& recorder;
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCallAndTheNextInTheNextFrame) {
  RoutineId id = recorder.StartRoutine(Steps(&journal, "s", nullptr));
  EXPECT_NE(id, 0u);
  EXPECT_EQ(journal, (Journal{"s0"}));
  // Frame 1 writes s1 and frame 2 writes s2. Frame 3 only resumes the routine after its last wait
  // so that it can end, hence the lone "draw".
  Frames(3);
  Forget("host:update");
  EXPECT_EQ(journal, (Journal{"s0", "s1", "draw", "s2", "draw", "draw"}));
  EXPECT_FALSE(engine().scheduler().IsRunning(id));
}

struct SecondsCase {
  float timeScale;
  float wait;
  int expectedFrame;  // 0: never within 64 frames
};

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndAlwaysEndsInALaterFrame) {
  // At scale 1 a wait of 0.25 takes 0.25 x 64 = 16 frames, at 0.5 twice as many and at 2 half. At
  // scale 0 no time passes and the wait never ends. Waits of 0 and -1 still end in frame 1, not
  // inside the start call.
  const SecondsCase cases[] = {
      {1, 0.25f, 16}, {0.5f, 0.25f, 32}, {2, 0.25f, 8}, {0, 0.25f, 0}, {1, 0, 1}, {1, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " wait " << c.wait);
    engine().time().setTimeScale(c.timeScale);
    journal.clear();
    recorder.StartRoutine(WaitThenNote(&journal, c.wait));
    EXPECT_EQ(FrameOf("resumed", 64), c.expectedFrame);
    // At scale 0 the routine is still waiting here; left alone it could write "resumed" during the
    // next case.
    recorder.StopAllRoutines();
  }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  recorder.onFrame = [&] {
    recorder.onFrame = nullptr;
    recorder.StartRoutine(EndOfFrameThenNote(&journal));
  };
  Frames(2);
  // The second frame adds nothing but its own update and draw: the routine resumed once, after the
  // first frame's drawing.
  EXPECT_EQ(journal, (Journal{"host:update", "eof-start", "draw", "eof", "host:update", "draw"}));
}

TEST_F(RoutineTest, EndOfFrameStartedBetweenFramesResumesAtTheEndOfTheNextFrame) {
  recorder.StartRoutine(EndOfFrameThenNote(&journal));
  Frames(1);
  EXPECT_EQ(journal, (Journal{"eof-start", "host:update", "draw", "eof"}));
}

TEST_F(RoutineTest, EndOfFrameAwaitedDuringTheFrameEndResumesAtTheNextOne) {
  recorder.StartRoutine(
      EndOfFrameThenStart(&journal, &recorder, [&] { return EndOfFrameThenNote(&journal); }));
  // The second wait begins while the first frame's end is being handled, and must not be served in
  // that same round. Otherwise a routine waiting for the frame end in a loop would never let the
  // frame finish.
  Frames(2);
  Forget("host:update");
  EXPECT_EQ(journal, (Journal{"draw", "eof-start", "started-at-eof", "draw", "eof"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstLaterFrameInWhichTheConditionHolds) {
  bool ready = true;  // already true: still waits for the next frame
  recorder.StartRoutine(UntilThenNote(&journal, &ready));
  EXPECT_EQ(FrameOf("until", 1), 1);
  ready = false;
  journal.clear();
  recorder.StartRoutine(UntilThenNote(&journal, &ready));
  // Five frames with the flag down must not resume the routine; once it is up, the next frame
  // does.
  Frames(5);
  ready = true;
  EXPECT_EQ(FrameOf("until", 3), 1);
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerEndsItsRoutines) {
  for (bool destroy : {false, true}) {  // destroying last: `host` is gone after it
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    journal.clear();
    RoutineId id = recorder.StartRoutine(Steps(&journal, "s", nullptr));
    // Ended from inside the frame, before the routine phase that would resume it.
    recorder.onFrame = [&] {
      recorder.onFrame = nullptr;
      if (destroy)
        engine().Destroy(host);
      else
        host.SetActive(false);
    };
    Frames(3);
    // This also readies the host for the second round, since a routine cannot be started on an
    // inactive object.
    if (!destroy) host.SetActive(true);  // shown again: the routine stays ended
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s1"), 0);
    EXPECT_FALSE(engine().scheduler().IsRunning(id));
  }
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectFinishesThatStepAndNoMore) {
  // The callback runs inside the routine's own step, so the routine is ended while its code is
  // still on the stack. The step has to reach its next wait before the coroutine can be let go,
  // which "after-hide" shows.
  recorder.StartRoutine(Steps(&journal, "s", [&] {
    journal.push_back("hiding");
    host.SetActive(false);
    journal.push_back("after-hide");
  }));
  Frames(3);
  Forget("draw");
  EXPECT_EQ(journal, (Journal{"s0", "hiding", "host:hidden", "after-hide"}));
  EXPECT_EQ(engine().scheduler().RunningCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsOneLineAndRunsNothing) {
  host.SetActive(false);
  journal.clear();
  Log::Clear();
  RoutineId id = recorder.StartRoutine(Steps(&journal, "s", nullptr));
  Frames(2);
  // An id of 0 means that nothing was started, and the missing "s0" shows that not even the first
  // step ran.
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Contains("host"));
  EXPECT_EQ(journal, (Journal{"draw", "draw"}));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  RoutineId first = recorder.StartRoutine(Steps(&journal, "a", nullptr));
  recorder.StartRoutine(Steps(&journal, "b", nullptr));
  recorder.StopRoutine(first);
  Frames(1);
  Forget("host:update");
  EXPECT_EQ(journal, (Journal{"a0", "b0", "b1", "draw"}));
}

TEST_F(RoutineTest, ARoutineStartedByAnotherRunsItsFirstStepAtOnce) {
  recorder.StartRoutine(Steps(&journal, "outer", [&] {
    // The journal holds exactly one entry only after "outer0", so the inner routine is started
    // once and not at each outer step.
    if (journal.size() == 1) recorder.StartRoutine(Steps(&journal, "inner", nullptr));
  }));
  EXPECT_EQ(journal, (Journal{"outer0", "inner0"}));
  Frames(1);
  Forget("host:update");
  // Resuming follows the order of starting: the outer routine goes first although the inner one
  // began before the outer's first step was over.
  EXPECT_EQ(journal, (Journal{"outer0", "inner0", "outer1", "inner1", "draw"}));
}

// Delayed calls by name.

TEST_F(RoutineTest, ADelayedCallRunsOnceAfterItsScaledDelay) {
  const SecondsCase cases[] = {{1, 0.25f, 16}, {0.5f, 0.25f, 32}, {0, 0.25f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale);
    engine().time().setTimeScale(c.timeScale);
    journal.clear();
    recorder.Invoke("GameFinish", c.wait, [&] { journal.push_back("resumed"); });
    EXPECT_TRUE(recorder.IsInvoking("GameFinish"));
    EXPECT_EQ(FrameOf("resumed", 64), c.expectedFrame);
    // Twenty more frames would show a call that repeats. The count may be 0 because at scale 0 the
    // call never comes due.
    Frames(20);
    EXPECT_LE(std::count(journal.begin(), journal.end(), "resumed"), 1);
    recorder.CancelAllInvokes();
  }
}

TEST_F(RoutineTest, CancelInvokeStopsEveryCallOfThatNameOnly) {
  int finish = 0, fill = 0;
  recorder.Invoke("GameFinish", 0.1f, [&] { ++finish; });
  recorder.Invoke("GameFinish", 0.2f, [&] { ++finish; });
  recorder.Invoke("GuideFill", 0.1f, [&] { ++fill; });
  recorder.CancelInvoke("GameFinish");
  EXPECT_FALSE(recorder.IsInvoking("GameFinish"));
  EXPECT_TRUE(recorder.IsInvoking("GuideFill"));
  // 32 frames are half a second, well past both delays, so a call that was not cancelled would
  // have run by now.
  Frames(32);
  EXPECT_EQ(finish, 0);
  EXPECT_EQ(fill, 1);
  EXPECT_FALSE(recorder.IsInvoking("GuideFill"));
}

TEST_F(RoutineTest, ADelayedCallMayCancelAnotherDueInTheSameFrame) {
  int second = 0;
  // Both come due in frame 7, as 0.1 x 64 = 6.4. The first to run cancels the other, so a due call
  // must be checked again just before it runs.
  recorder.Invoke("first", 0.1f, [&] { recorder.CancelInvoke("second"); });
  recorder.Invoke("second", 0.1f, [&] { ++second; });
  Frames(16);
  EXPECT_EQ(second, 0);
}

TEST_F(RoutineTest, ADelayedCallOfADestroyedOwnerNeverRuns) {
  int calls = 0;
  recorder.Invoke("GameFinish", 0, [&] { ++calls; });
  recorder.onFrame = [&] { engine().Destroy(host); };  // before the delayed calls are due
  Frames(4);
  EXPECT_EQ(calls, 0);
}

}  // namespace
