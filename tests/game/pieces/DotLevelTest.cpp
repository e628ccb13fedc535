// A dot's level, value, label and colour, and the merge preview it writes.
#include <cstdint>

#include "game/pieces/PiecesFixture.h"

namespace {

using engine::Color;

// Checks how a level becomes the value, short label and colour that a dot shows, partly on dots
// from the fixture and partly through the two static functions, which need no scene. One dot
// serves all rows of a table, so each UpdateNumLevel has to overwrite what the level before left.
// The last test goes through UpdateNumLevel1, which writes a second level and value on the dot and
// the text of the fixture's preview label.
class DotLevel : public PiecesFixture {};

struct LevelCase {
  int level;
  int64_t value;
  const char* label;
};

TEST_F(DotLevel, LevelSetsValueLabelAndColour) {
  // The value is two to the power of level + 1, so level 9 gives 1024. Labels are cut, not
  // rounded, and B is the largest unit: level 39 is 1099511627776 and reads "1099B".
  const LevelCase cases[] = {
      {0, 2, "2"},
      {1, 4, "4"},
      {8, 512, "512"},
      {9, 1024, "1K"},
      {10, 2048, "2K"},
      {14, 32768, "32K"},
      {15, 65536, "65K"},
      {18, 524288, "524K"},
      {19, 1048576, "1M"},
      {28, 536870912, "536M"},
      {29, 1073741824, "1B"},
      {39, int64_t{1} << 40, "1099B"},
      {61, int64_t{1} << 62, "4611686018B"},
  };
  Dot& dot = DotAt(3, {0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    dot.UpdateNumLevel(c.level);
    EXPECT_EQ(dot.numberLevel, c.level);
    EXPECT_EQ(dot.number, c.value);
    EXPECT_EQ(dot.labDot->text, c.label);
    EXPECT_EQ(dot.imgDot->color, Res::LevelColor[c.level % 15]);
  }
}

TEST_F(DotLevel, ColoursRepeatEveryFifteenLevels) {
  struct {
    int level;
    Color color;
  } const cases[] = {
      {0, Color::Rgb255(0xD3, 0x50, 0x58)},
      {15, Color::Rgb255(0xD3, 0x50, 0x58)},
      {30, Color::Rgb255(0xD3, 0x50, 0x58)},
      {16, Color::Rgb255(0xF5, 0xB0, 0x37)},
      {14, Color::Black()},
      {44, Color::Black()},
      {24, Color::Rgb255(0x14, 0x64, 0xA9)},
  };
  Dot& dot = DotAt(0, {0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    dot.UpdateNumLevel(c.level);
    EXPECT_EQ(dot.imgDot->color, c.color);
    EXPECT_EQ(dot.imgDot->color.a, 1.f);
  }
  for (int level = 0; level < 45; ++level) {
    dot.UpdateNumLevel(level);
    // Taken as a copy, because the next update overwrites the image's colour.
    const Color first = dot.imgDot->color;
    dot.UpdateNumLevel(level + 15);
    EXPECT_EQ(dot.imgDot->color, first) << level;
  }
}

TEST(ShortLabel, TruncatesAtTheUnitBoundaries) {
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {1, "1"},
      {999, "999"},
      {1000, "1K"},
      {1999, "1K"},
      {999999, "999K"},
      {1000000, "1M"},
      {999999999, "999M"},
      {1000000000, "1B"},
      {int64_t{1} << 40, "1099B"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dot::ShortLabel(c.n), c.text) << c.n;
}

TEST(ValueOfLevel, NegativeLevelsAreOneAndLevelsPastTheFieldDoNotOverflow) {
  EXPECT_EQ(Dot::ValueOfLevel(-1), 1);
  EXPECT_EQ(Dot::ValueOfLevel(-40), 1);
  // Level 61 is two to the power of 62. Level 62 would need the power of 63, one more than int64_t
  // can hold, so the result stays at the value before.
  EXPECT_EQ(Dot::ValueOfLevel(61), int64_t{1} << 62);
  EXPECT_EQ(Dot::ValueOfLevel(62), int64_t{1} << 62) << "the largest power of two that fits";
  EXPECT_GT(Dot::ValueOfLevel(200), 0);
}

TEST_F(DotLevel, PreviewLevelWritesTheBoardLabelOnly) {
  Dot& dot = DotAt(2, {1, 1});
  dot.UpdateNumLevel1(9);
  EXPECT_EQ(dot.numberLevel1, 9);
  EXPECT_EQ(dot.number1, 1024);
  EXPECT_EQ(preview.text, "1K");
  EXPECT_EQ(dot.numberLevel, 2) << "the dot keeps its own level";
  EXPECT_EQ(dot.number, 8);
  EXPECT_EQ(dot.labDot->text, "8");
  EXPECT_EQ(dot.imgDot->color, Res::LevelColor[2]);
}

}  // namespace
