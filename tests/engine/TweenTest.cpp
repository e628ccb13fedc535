#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

constexpr float kPi = 3.14159265358979f;

class TweenTest : public EngineFixture {
 protected:
  TweenTest() : dot(root().CreateChild("dot")), tweens(engine().tweens()) {}
  float Scale() const { return dot.rect().localScale.x; }

  SceneObject& dot;
  Tweens& tweens;
};

struct EaseCase {
  Ease ease;
  int frames;  // of 1/64 s into a one-second tween from 0 to 100
  float expected;
};

TEST_F(TweenTest, ValueTweensFollowTheirEaseCurve) {
  const EaseCase cases[] = {
      {Ease::OutSine, 16, 100 * std::sin(0.25f * kPi / 2)},
      {Ease::OutSine, 32, 100 * std::sin(0.5f * kPi / 2)},
      {Ease::OutSine, 48, 100 * std::sin(0.75f * kPi / 2)},
      {Ease::OutSine, 64, 100},
      {Ease::Linear, 16, 25},
      {Ease::Linear, 40, 62.5f},
      {Ease::Linear, 64, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.ease == Ease::Linear ? "linear " : "out-sine ") << c.frames);
    float seen = -1;
    tweens.Value(dot, 0, 100, 1).ease(c.ease).onUpdate([&](float v) { seen = v; });
    Frames(c.frames);
    EXPECT_NEAR(seen, c.expected, 1e-3f);
    tweens.Cancel(dot);
  }
}

TEST_F(TweenTest, ScaleTweenWaitsOutItsDelayAndReadsItsStartValueThen) {
  bool done = false;
  tweens.Scale(dot, 4, 1).delay(0.5f).ease(Ease::Linear).onComplete([&] { done = true; });
  Frames(16);
  EXPECT_EQ(Scale(), 1);  // nothing moves during the delay
  dot.rect().SetUniformScale(2);
  Frames(16);  // the delay ends here
  EXPECT_FLOAT_EQ(Scale(), 2);
  Frames(32);  // half way: from 2 (read after the delay) to 4
  EXPECT_FLOAT_EQ(Scale(), 3);
  EXPECT_FALSE(done);
  Frames(32);
  EXPECT_FLOAT_EQ(Scale(), 4);
  EXPECT_TRUE(done);
  EXPECT_FALSE(tweens.IsTweening(dot));
}

TEST_F(TweenTest, RotationTweenStartsFromTheCurrentAngle) {
  dot.rect().rotation = 10;
  tweens.Rotate(dot, -6, 0.25f).ease(Ease::Linear);
  Frames(8);
  EXPECT_FLOAT_EQ(dot.rect().rotation, 2);
  Frames(8);
  EXPECT_FLOAT_EQ(dot.rect().rotation, -6);
}

TEST_F(TweenTest, BackAndForthSwingsBetweenStartAndTargetWithoutEnd) {
  bool done = false;
  tweens.Scale(dot, 2, 0.25f).ease(Ease::Linear).loop(LoopMode::PingPong).onComplete([&] {
    done = true;
  });
  const std::pair<int, float> at[] = {{8, 1.5f}, {16, 2}, {24, 1.5f}, {32, 1}, {40, 1.5f}, {48, 2}};
  int frame = 0;
  for (auto [when, scale] : at) {
    Frames(when - frame);
    frame = when;
    EXPECT_NEAR(Scale(), scale, 1e-5f) << "frame " << when;
  }
  Frames(640);
  EXPECT_TRUE(tweens.IsTweening(dot));
  EXPECT_FALSE(done);
  EXPECT_GE(Scale(), 1);
  EXPECT_LE(Scale(), 2);
}

TEST_F(TweenTest, TweensRunOnScaledTime) {
  engine().time().setTimeScale(0.5f);
  tweens.Scale(dot, 2, 0.25f).ease(Ease::Linear);
  Frames(16);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(TweenTest, CancellingRunsNoCompletionAndLeavesTheValueWhereItWas) {
  int completions = 0;
  tweens.Scale(dot, 2, 0.25f).ease(Ease::Linear).onComplete([&] { ++completions; });
  auto other = tweens.Value(dot, 0, 1, 0.25f).onComplete([&] { ++completions; }).id();
  Frames(8);
  tweens.Cancel(other);
  EXPECT_TRUE(tweens.IsTweening(dot));
  tweens.Cancel(dot);
  EXPECT_FALSE(tweens.IsTweening(dot));
  Frames(32);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, CancellingFromInsideACallbackIsSafe) {
  int completions = 0, updates = 0;
  tweens.Value(dot, 0, 1, 0.25f)
      .onUpdate([&](float) {
        ++updates;
        tweens.Cancel(dot);
      })
      .onComplete([&] { ++completions; });
  // The completion of one cancels the other, which was to finish in the same frame.
  SceneObject& ring = root().CreateChild("ring");
  tweens.Value(ring, 0, 1, 0.25f).onComplete([&] { tweens.Cancel(dot); });
  tweens.Scale(dot, 2, 0.25f).onComplete([&] { ++completions; });
  Frames(32);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOnTheSameObjectWhichCountsFromTheNextFrame) {
  // A shake: every swing starts the next one from its completion.
  std::vector<float> swings;
  std::function<void()> swing = [&] {
    float to = swings.size() % 2 ? 5.f : -5.f;
    swings.push_back(dot.rect().rotation);
    if (swings.size() < 4) tweens.Rotate(dot, to, 0.125f).ease(Ease::Linear).onComplete(swing);
  };
  // Free slots ahead of the shake's own, which the next swing may reuse.
  Tweens::Id spare[4];
  for (auto& id : spare) id = tweens.Value(dot, 0, 1, 1).id();
  for (int i = 3; i >= 0; --i) tweens.Cancel(spare[i]);
  swing();
  Frames(8);
  EXPECT_EQ(swings, (std::vector<float>{0, -5}));
  EXPECT_FLOAT_EQ(dot.rect().rotation, -5);  // the next swing has not moved yet
  Frames(4);
  EXPECT_FLOAT_EQ(dot.rect().rotation, 0);
  Frames(4);
  EXPECT_EQ(swings, (std::vector<float>{0, -5, 5}));
}

TEST_F(TweenTest, TheTweensOfAnObjectDestroyedInTheFrameRunNoFurther) {
  int completions = 0;
  auto& host = dot.AddComponent<HookRecorder>(journal, "dot");
  tweens.Scale(dot, 0, 0.125f).onComplete([&] { ++completions; });
  Frames(7);
  host.onFrame = [&] { engine().Destroy(dot); };  // in the frame the tween would end
  Frames(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

// What the callbacks of the crowd below share; they capture only a pointer to it.
struct Crowd {
  Tweens* tweens;
  SceneObject* target;
  int added = 0;
  int completions = 0;
};

TEST_F(TweenTest, TweensStartedFromInsideUpdateCallbacksLeaveTheRunningCallbackIntact) {
  // More tweens than the pool first holds, so starting one from a callback grows it.
  Crowd crowd{&tweens, &dot};
  for (int i = 0; i < 600; ++i) {
    tweens.Value(dot, 0, 1, 0.125f)
        .onUpdate([c = &crowd](float) {
          c->tweens->Value(*c->target, 0, 1, 0.125f);
          ++c->added;  // the callback still reads its own capture after the start
        })
        .onComplete([c = &crowd] { ++c->completions; });
  }
  Frames(1);
  EXPECT_EQ(crowd.added, 600);
  Frames(16);
  EXPECT_EQ(crowd.completions, 600);
  EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
