// Appear, vanish, pop, pulse, shake and wave, and the rest pose a shown dot starts from.
#include <cmath>
#include <set>

#include "game/pieces/PiecesFixture.h"

namespace {

// sin(t * kHalfPi) is the ease-out-sine curve for t from 0 to 1. Halfway through, at t = 0.5, it
// has already reached 0.707.
constexpr float kHalfPi = 1.5707963f;

// Moves time forward in small frames and samples a dot's pose at chosen moments. The dot and its
// wave ring are separate scene objects with separate tweens, so each has its own check.
class DotAnimation : public PiecesFixture {
 protected:
  static float Scale(const Dot& dot) { return dot.rect().localScale.x; }
  bool Tweening(const Dot& dot) { return engine.tweens().IsTweening(dot.object()); }
  bool WaveTweening(const Dot& dot) { return engine.tweens().IsTweening(dot.waveDot->object()); }
  static bool Visible(const engine::Graphic* g) { return g->object().activeSelf(); }
  // Runs frames of `step` seconds until `seconds` have passed since the last call.
  void RunTo(float seconds, float step = 0.02f) {
    // clock_ carries on from call to call, so `seconds` is measured from the start of the test:
    // RunTo(0.1f) followed by RunTo(0.22f) runs six more frames of 0.02 s. The 1e-4 keeps rounding
    // in the sum from losing the last frame.
    while (clock_ + step <= seconds + 1e-4f) {
      Frame(step);
      clock_ += step;
    }
  }
  float clock_ = 0;
};

TEST_F(DotAnimation, AppearGrowsFromNothingAfterItsDelay) {
  Dot& dot = DotAt(0, {0, 0});
  dot.PlayBornScale(0.1f);
  EXPECT_EQ(Scale(dot), 0.f);
  RunTo(0.1f);
  EXPECT_NEAR(Scale(dot), 0, 1e-3f);
  // The growth takes 0.24 s after the delay of 0.1 s, so 0.22 s is its midpoint and it is over at
  // 0.34 s.
  RunTo(0.22f);
  EXPECT_NEAR(Scale(dot), std::sin(0.5f * kHalfPi), 1e-3f) << "ease-out-sine halfway";
  RunTo(0.4f);
  EXPECT_EQ(Scale(dot), 1.f);
  EXPECT_FALSE(Tweening(dot));
}

TEST_F(DotAnimation, VanishShrinksAndReturnsTheDotToThePool) {
  Dot& dot = DotAt(0, {0, 0});
  // Starting at half size shows that the vanish sets the scale to 1 before it shrinks the dot.
  dot.rect().SetUniformScale(0.5f);
  dot.PlayGoneScale(0.04f);
  EXPECT_EQ(Scale(dot), 1.f);
  RunTo(0.2f);
  EXPECT_TRUE(dot.object().activeSelf()) << "0.18 s after the delay, not before";
  // The vanish ends at 0.04 + 0.18 = 0.22 s, between the two moments checked.
  RunTo(0.24f);
  EXPECT_FALSE(dot.object().activeSelf());
  EXPECT_EQ(PoolCount(dot), 1);
}

TEST_F(DotAnimation, PopGrowsAndShrinksBackOnce) {
  Dot& dot = DotAt(0, {0, 0});
  dot.PlayTipScale(0.1f, false, 1.5f);
  // After the delay the dot grows for 0.24 s, to its peak at 0.34 s, and shrinks for as long,
  // until 0.58 s. The way back eases out too, so the scale at 0.46 s is 1.146 and not 1.25.
  const struct {
    float time;
    float scale;
  } samples[] = {
      {0.1f, 1},     {0.22f, 1 + 0.5f * std::sin(0.5f * kHalfPi)},
      {0.34f, 1.5f}, {0.46f, 1.5f - 0.5f * std::sin(0.5f * kHalfPi)},
      {0.58f, 1},    {1.0f, 1},
  };
  for (const auto& s : samples) {
    RunTo(s.time);
    EXPECT_NEAR(Scale(dot), s.scale, 2e-3f) << s.time;
  }
  EXPECT_FALSE(Tweening(dot));
}

TEST_F(DotAnimation, PulseSwingsUntilStopped) {
  Dot& dot = DotAt(0, {0, 0});
  // Tilted by hand, so that the check after StopTip shows the rotation being reset along with the
  // scale.
  dot.rect().rotation = 3;
  dot.PlayTipScale(0, true, 1.12f);
  const struct {
    float time;
    // Each swing lasts 0.24 s, so odd multiples are peaks: 9.84 s is the 41st. At 9.96 s the dot
    // is halfway back, at 1.12 - 0.12 * 0.707 = 1.035.
    float scale;
  } samples[] = {{0.24f, 1.12f}, {0.48f, 1}, {0.72f, 1.12f}, {9.84f, 1.12f}, {9.96f, 1.035f}};
  for (const auto& s : samples) {
    RunTo(s.time);
    EXPECT_NEAR(Scale(dot), s.scale, 2e-2f) << s.time;
  }
  EXPECT_TRUE(Tweening(dot));
  dot.StopTip();
  EXPECT_FALSE(Tweening(dot));
  EXPECT_EQ(Scale(dot), 1.f);
  EXPECT_EQ(dot.rect().rotation, 0.f);
  RunTo(10.5f);
  EXPECT_EQ(Scale(dot), 1.f);
}

TEST_F(DotAnimation, ShakeRocksFromSideToSideWithTheWarningShown) {
  engine.random().InitState(7);
  Dot& dot = DotAt(0, {0, 0});
  dot.PlayWarningShake();
  EXPECT_TRUE(Visible(dot.warnDot));
  // The first swing is chosen as soon as the shake starts, so the list begins with it.
  // Neighbouring swings have opposite signs, so a changed value marks a new swing.
  std::vector<float> swings{dot.shakeTargertZ};
  for (int frame = 0; frame < 200; ++frame) {
    Frame(1.f / 60);
    if (dot.shakeTargertZ != swings.back()) swings.push_back(dot.shakeTargertZ);
    ASSERT_LE(std::abs(dot.rect().rotation), 6.f + 1e-4f);
  }
  // 200 frames last 3.3 s, time for about 27 swings even at 0.12 s each, so 20 leaves room for
  // swings that end between frames.
  ASSERT_GT(swings.size(), 20u) << "a swing every 0.08 to 0.12 s";
  for (size_t i = 0; i < swings.size(); ++i) {
    EXPECT_GE(std::abs(swings[i]), 4.f) << i;
    EXPECT_LE(std::abs(swings[i]), 6.f) << i;
    if (i > 0) {
      EXPECT_LT(swings[i] * swings[i - 1], 0) << "swing " << i << " changes side";
    }
  }
  dot.StopTip();
  EXPECT_FALSE(Visible(dot.warnDot));
  EXPECT_EQ(dot.rect().rotation, 0.f);
  EXPECT_FALSE(Tweening(dot));
  // StopTip levels the dot but keeps this value, because the next shake reads its sign to choose
  // the opposite side.
  const float last = dot.shakeTargertZ;
  EXPECT_EQ(last, swings.back()) << "the last swing is kept";
  dot.PlayWarningShake();
  EXPECT_LT(dot.shakeTargertZ * last, 0) << "the next shake starts on the other side";
}

TEST_F(DotAnimation, FirstSwingSideIsChosenAtRandom) {
  engine.random().InitState(11);
  std::set<bool> sides;
  for (int i = 0; i < 24; ++i) {
    Dot& dot = DotAt(0, {0, 0});
    // At 0 there is no earlier side to turn away from, so the first side is left to chance. The
    // fixed seed makes each run draw the same sides.
    ASSERT_EQ(dot.shakeTargertZ, 0.f);
    dot.PlayWarningShake();
    sides.insert(dot.shakeTargertZ > 0);
    dot.StopTip();
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(DotAnimation, WaveFlashesOutFromTheDiscAndHides) {
  Dot& dot = DotAt(6, {0, 0});
  const engine::Vec2 disc = dot.imgDot->rect().size();
  ASSERT_GT(disc.x, 0);
  dot.PlayWave(0.1f);
  EXPECT_TRUE(Visible(dot.waveDot));
  EXPECT_EQ(dot.waveDot->color, Res::LevelColor[6].WithAlpha(0)) << "invisible during the delay";
  EXPECT_EQ(dot.waveDot->rect().size(), disc);
  RunTo(0.08f);
  EXPECT_EQ(dot.waveDot->color.a, 0.f);
  RunTo(0.22f);
  // 0.22 s is the midpoint of the 0.24 s flash after its 0.1 s delay. By then the ring has faded
  // to an alpha of 0.293 and grown to 1.354 times the disc.
  const float v = std::sin(0.5f * kHalfPi);
  EXPECT_NEAR(dot.waveDot->color.a, 1 - v, 2e-3f);
  EXPECT_NEAR(dot.waveDot->rect().size().x, disc.x * (1 + 0.5f * v), 0.1f);
  EXPECT_EQ(dot.waveDot->color.r, Res::LevelColor[6].r);
  RunTo(0.4f);
  EXPECT_FALSE(Visible(dot.waveDot));
  EXPECT_FALSE(WaveTweening(dot));
}

TEST_F(DotAnimation, AnimationsDoNotCancelTheWave) {
  Dot& dot = DotAt(0, {0, 0});
  dot.PlayWave(0);
  dot.PlayTipScale(0, false, 1.5f);
  EXPECT_TRUE(WaveTweening(dot)) << "the ring has tweens of its own";
}

TEST_F(DotAnimation, ShowingAgainStartsFromTheRestPose) {
  const struct {
    const char* name;
    void (*start)(Dot&);
  } cases[] = {
      {"pulse", [](Dot& d) { d.PlayTipScale(0, true, 1.12f); }},
      {"shake", [](Dot& d) { d.PlayWarningShake(); }},
      {"wave", [](Dot& d) { d.PlayWave(0); }},
      {"vanish", [](Dot& d) { d.PlayGoneScale(0.5f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dot& dot = DotAt(0, {0, 0});
    c.start(dot);
    // RunTo takes a time on the running clock, so a wait within the loop has to be added to
    // clock_.
    RunTo(clock_ + 0.1f);
    // Puts the dot in the pool in the middle of its animation. The next DotAt must hand out the
    // same dot, or the checks below would look at one that was never animated.
    dot.Clear(false);
    Dot& again = DotAt(1, {2, 2});
    ASSERT_EQ(&again, &dot);
    EXPECT_FALSE(Tweening(again));
    EXPECT_FALSE(WaveTweening(again));
    EXPECT_FALSE(Visible(again.warnDot));
    EXPECT_FALSE(Visible(again.waveDot));
    EXPECT_EQ(Scale(again), 1.f);
    EXPECT_EQ(again.rect().rotation, 0.f);
    EXPECT_EQ(again.shakeTargertZ, 0.f);
    EXPECT_EQ(again.rect().size(), engine::Vec2(kCellWidth, kCellWidth));
    // The vanish would have ended 0.5 + 0.18 = 0.68 s after its start, so one more second would
    // expose a tween that outlived Clear.
    RunTo(clock_ + 1);
    EXPECT_TRUE(again.object().activeSelf()) << "no vanish left to recycle it";
    again.Clear(false);
  }
}

TEST_F(DotAnimation, ShownDotsDrawSecondAndLowSiblingIndexDrawsFirst) {
  Dot& a = DotAt(0, {0, 0});
  Dot& b = DotAt(0, {1, 0});
  Dot& c = DotAt(0, {2, 0});
  // As the newest of three children it would be last, at index 2, had showing it not moved it to
  // 1.
  EXPECT_EQ(c.object().siblingIndex(), 1);
  c.LowSiblingIndex();
  EXPECT_EQ(c.object().siblingIndex(), 0);
  EXPECT_EQ(dots->child(0), &c.object());
  (void)a;
  (void)b;
}

}  // namespace
