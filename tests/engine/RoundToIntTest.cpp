#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

using engine::RoundToInt;

namespace {

// Pixels are placed by this rounding, so it must answer exactly as std::lround does: halves
// away from zero, and the floats just below a half, where adding 0.5 in float would round up.
TEST(RoundToIntTest, AnswersAsLroundDoes) {
  const float below = std::nextafter(0.5f, 0.f);
  const float cases[] = {0.f,    -0.f,    0.5f,     -0.5f,    1.5f,     2.5f,     -2.5f,
                         below,  -below,  254.5f,   254.49998f, 8388607.5f, -8388607.5f,
                         16777215.f, 1e9f, -1e9f, 3e9f, -3e9f,
                         std::numeric_limits<float>::infinity()};
  for (float v : cases) {
    SCOPED_TRACE(v);
    EXPECT_EQ(RoundToInt(v), static_cast<int>(std::lround(v)));
  }
  EXPECT_EQ(RoundToInt(below), 0);
  EXPECT_EQ(RoundToInt(-2.5f), -3);
}

}  // namespace
