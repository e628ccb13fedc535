/*
 * Checks the generator's ranges, its seeding and the identifiers made from it. Tests that draw
 * long runs of values call InitState with a fixed seed, so their draws repeat from run to run.
 * SetSeedSequence instead fixes what FreshSeed hands out, and identifiers made from equal seed
 * sequences come out equal.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

std::vector<int32_t> Draw(Random& r, int n, int32_t lo, int32_t hi) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(lo, hi));
  return out;
}

struct IntRangeCase {
  int32_t lo, hi;
};

TEST(RandomTest, IntegerRangeExcludesItsTopAndReachesEveryOtherValue) {
  // The last range spans nearly all of int32_t, so its width doesn't fit that type. Its bottom is
  // written as -2147483647 - 1 because 2147483648 doesn't fit an int.
  const IntRangeCase cases[] = {{0, 2}, {2, 9}, {-3, 3}, {0, 1}, {-2147483647 - 1, 2147483647}};
  Random r;
  r.InitState(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
    std::set<int32_t> seen;
    for (int32_t v : Draw(r, 2000, c.lo, c.hi)) {
      EXPECT_GE(v, c.lo);
      EXPECT_LT(v, c.hi);
      seen.insert(v);
    }
    // Widened before subtracting, as the widest range would overflow. Only narrow ranges are
    // expected to be filled by 2000 draws; [2, 9) must give 7 different values.
    if (static_cast<int64_t>(c.hi) - c.lo <= 16) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), c.hi - c.lo);
    }
  }
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsBottom) {
  Random r;
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEndsAndSpreadsOverThem) {
  Random r;
  r.InitState(11);
  // Each starts at the opposite end, so the draws must pull them apart. With 5000 draws over 2
  // units, about 25 should fall in each 0.01 margin.
  float lo = 6, hi = 4;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Range(4.f, 6.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 4.f);
  EXPECT_LT(lo, 4.01f);
  EXPECT_LE(hi, 6.f);
  EXPECT_GT(hi, 5.99f);
  for (int i = 0; i < 1000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  Random a, b;
  a.InitState(-1);
  b.InitState(-1);
  auto first = Draw(a, 50, 0, 1000);
  EXPECT_EQ(first, Draw(b, 50, 0, 1000));
  a.InitState(-1);
  EXPECT_EQ(first, Draw(a, 50, 0, 1000));  // re-seeding restarts it
  b.InitState(0);
  EXPECT_NE(first, Draw(b, 50, 0, 1000));
}

TEST(RandomTest, ASeedSequenceMakesFreshSeedsAndIdentifiersRepeat) {
  Random a, b;
  a.SetSeedSequence(100);
  EXPECT_EQ(a.FreshSeed(), 100);
  EXPECT_EQ(a.FreshSeed(), 101);
  a.SetSeedSequence(100);
  b.SetSeedSequence(100);
  Guid g1 = Guid::NewGuid(a), g2 = Guid::NewGuid(b);
  EXPECT_EQ(g1.ToString(), g2.ToString());
  EXPECT_EQ(g1.Hash(), g2.Hash());
  EXPECT_NE(Guid::NewGuid(a).ToString(), g1.ToString());  // the next seed, another identifier
}

TEST(RandomTest, ASeedSequenceWrapsFromTheLargestSeedToTheSmallest) {
  Random r;
  r.SetSeedSequence(INT32_MAX - 1);
  EXPECT_EQ(r.FreshSeed(), INT32_MAX - 1);
  EXPECT_EQ(r.FreshSeed(), INT32_MAX);
  // Adding 1 to INT32_MAX overflows, which C++ leaves undefined for signed types, so the wrap to
  // INT32_MIN has to be deliberate.
  EXPECT_EQ(r.FreshSeed(), INT32_MIN);
  EXPECT_EQ(r.FreshSeed(), INT32_MIN + 1);
}

TEST(RandomTest, UnfixedFreshSeedsDiffer) {
  Random r;
  std::set<int32_t> seeds;
  for (int i = 0; i < 8; ++i) seeds.insert(r.FreshSeed());
  EXPECT_GT(seeds.size(), 1u);
}

TEST(GuidTest, IdentifiersAreVersionFourTextAndTheirHashIsStable) {
  Random r;
  std::set<std::string> texts;
  std::set<int32_t> hashes;
  for (int i = 0; i < 200; ++i) {
    Guid g = Guid::NewGuid(r);
    std::string t = g.ToString();
    ASSERT_EQ(t.size(), 36u) << t;
    EXPECT_EQ(t[8], '-');
    EXPECT_EQ(t[13], '-');
    EXPECT_EQ(t[14], '4') << t;
    EXPECT_EQ(t[18], '-');
    EXPECT_NE(std::string("89ab").find(t[19]), std::string::npos) << t;
    EXPECT_EQ(t[23], '-');
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef-"), std::string::npos) << t;
    EXPECT_EQ(g.Hash(), g.Hash());
    texts.insert(t);
    hashes.insert(g.Hash());
  }
  EXPECT_EQ(texts.size(), 200u);
  // Different identifiers may share a 32-bit hash, so a few collisions are allowed, though the
  // texts must all differ.
  EXPECT_GT(hashes.size(), 190u);
}

}  // namespace
