// The drawing caches' store: what it finds is what was kept for that very key, whatever order
// the frames ask in and whatever goes meanwhile, and what a frame found counts as used.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/FrameAged.h"

using engine::FrameAged;

namespace {

// Frames asking for keys in one order, then another, with keys new, missing and let go after
// their place in the order was noted; each lookup is checked against a plain map of what was
// kept.
TEST(FrameAgedTest, FindsWhatWasKeptForEachKeyInAnyOrder) {
  enum class Then { Nothing, DropOldest, DropUnused };
  struct Frame {
    std::vector<int> keys;
    Then then = Then::Nothing;
  };
  const std::vector<Frame> frames = {
      {{1, 2, 3, 2}},      {{1, 2, 3, 2}},        {{1, 2}, Then::DropOldest},  // 3 goes
      {{1, 2, 3, 2}},      {{1, 9, 2, 3, 2}},     {{1, 3}, Then::DropUnused},  // 9 and 2 go
      {{1, 9, 2, 3, 2}},   {{3, 2, 1}},           {{2, 2, 2, 5, 1}},
      {{6, 5, 1}, Then::DropUnused},              {{1, 5, 4, 6}},              {{1, 2, 3, 4, 5, 6}}};
  FrameAged<int, std::string> cache(4);
  std::map<int, std::string> kept;
  const auto dropped = [&](const int& key, std::string&) { kept.erase(key); };
  for (size_t f = 0; f < frames.size(); ++f) {
    for (int key : frames[f].keys) {
      SCOPED_TRACE("frame " + std::to_string(f) + ", key " + std::to_string(key));
      std::string* found = cache.Find(key);
      if (!kept.count(key)) {
        EXPECT_EQ(found, nullptr);
        kept[key] = "value " + std::to_string(key);
        cache.Add(key, kept[key]);
        continue;
      }
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, kept[key]);
    }
    if (frames[f].then == Then::DropOldest) {
      EXPECT_TRUE(cache.DropOldest(dropped));
    }
    if (frames[f].then == Then::DropUnused) cache.DropUnusedFor(0, dropped);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), kept.size());
}

// A key found by the order of the last frame still counts as used: letting go of what this
// frame did not use keeps it.
TEST(FrameAgedTest, WhatAFrameFoundInTheLastFramesOrderIsKept) {
  FrameAged<int, int> cache(4);
  for (int key : {1, 2, 3}) cache.Add(key, key * 10);
  cache.EndFrame();
  for (int frame = 0; frame < 3; ++frame) {
    for (int key : {1, 2}) ASSERT_NE(cache.Find(key), nullptr);
    EXPECT_EQ(cache.Use(2), 20);
    cache.DropUnusedFor(0, [](const int&, int&) {});
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.Find(3), nullptr);
  const int* first = cache.Find(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, 10);
}

}  // namespace
