/*
 * Checks the portrait window size worked out for wide, narrow and tiny displays against a table,
 * then its exact 9:16 shape.
 */
#include <gtest/gtest.h>

#include "platform/desktop/WindowLayout.h"

using engine::PortraitWindowSize;
using engine::WindowSize;

TEST(PortraitWindowSize, LargestNineBySixteenWithinMostOfTheDisplay) {
  struct Case {
    int w, h;
    WindowSize want;
  };
  const Case cases[] = {
      {1920, 1080, {513, 912}},   // 85 % of 1080 is 918
      {2560, 1440, {684, 1216}},  // 1224
      {1280, 800, {378, 672}},    // 680
      {800, 1920, {675, 1200}},   // narrow display: the width decides
      {10, 10, {9, 16}},          // never nothing
  };
  for (const auto& c : cases) {
    WindowSize got = PortraitWindowSize(c.w, c.h);
    EXPECT_EQ(got, c.want) << c.w << " x " << c.h;
    // Cross-multiplied to stay in whole numbers: 513 * 16 = 912 * 9 = 8208.
    EXPECT_EQ(got.width * 16, got.height * 9);
  }
}
