// The chain's bar between its two ends, or from its first end to the finger.
#include "game/pieces/PiecesFixture.h"

namespace {

using engine::Vec2;

// Checks the bar that a line draws from its first end to its second, or to targetPos while it has
// no second. The ends in linkDots are pointers to the dots' rects, and the line reads their
// positions again each time the board's update list is raised. A test therefore sets the ends or
// the target, steps a frame, and only then reads the bar's width and rotation. The later tests
// cover pooling, hiding and destroying a line.
class LineRedraw : public PiecesFixture {
 protected:
  static float Length(const Line& line) { return line.baseLineTran->size().x; }
  static float Angle(const Line& line) { return line.baseLineTran->rotation; }
};

TEST_F(LineRedraw, BarRunsFromTheFirstEndToTheFinger) {
  // Angles are in degrees, counter-clockwise from the x axis. The last two rows have sides of 30
  // and 40, so both are 50 long, but they point opposite ways: 53.13 and -126.87. The slope alone
  // would give the same angle for both.
  const struct {
    Vec2 finger;  // relative to the first end
    float length;
    float angle;
  } cases[] = {
      {{0, 0}, 0, 0},
      {{100, 0}, 100, 0},
      {{0, 100}, 100, 90},
      {{0, -80}, 80, -90},
      {{-50, 0}, 50, 180},
      {{30, 40}, 50, 53.1301f},
      {{-30, -40}, 50, -126.8699f},
  };
  Dot& dot = DotAt(0, {2, 2});
  const Vec2 start = dot.rect().anchoredPosition;
  Line& line = NewLine(dot);
  const float thickness = line.baseLineTran->size().y;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    line.targetPos = start + c.finger;
    Frame();
    EXPECT_EQ(line.rect().anchoredPosition, start);
    EXPECT_NEAR(Length(line), c.length, 1e-3f);
    EXPECT_NEAR(Angle(line), c.angle, 1e-3f);
    EXPECT_EQ(line.baseLineTran->size().y, thickness) << "the template's thickness stays";
  }
}

TEST_F(LineRedraw, SecondEndOverridesTheFingerUntilItIsRemoved) {
  Dot& first = DotAt(1, {2, 2});
  Dot& second = DotAt(1, {2, 3});
  Line& line = NewLine(first);
  line.linkDots.push_back(&second.rect());
  // A target far from both dots, so a bar that still followed it would fail. The dots are one cell
  // apart in the same column, hence length 100 and angle 90.
  line.targetPos = {500, -500};
  Frame();
  EXPECT_EQ(line.targetPos, second.rect().anchoredPosition);
  EXPECT_NEAR(Length(line), 100, 1e-3f);
  EXPECT_NEAR(Angle(line), 90, 1e-3f);

  line.linkDots.pop_back();
  // The target has to be set again here, because the frame above replaced it with the second end's
  // position.
  line.targetPos = first.rect().anchoredPosition + Vec2{-20, 0};
  Frame();
  EXPECT_NEAR(Length(line), 20, 1e-3f);
  EXPECT_NEAR(Angle(line), 180, 1e-3f);
}

TEST_F(LineRedraw, FollowsEndsThatMove) {
  // Starts 300 above its cell, so this end has a way to glide while the other rests.
  Dot& first = NewDot(0, {0, 0}, kZeroOdd + Vec2{0, 300});
  Dot& second = DotAt(0, {1, 0});
  Line& line = NewLine(first);
  line.linkDots.push_back(&second.rect());
  Run(0.2f);
  // Dots step before the line, which joined the update list last.
  EXPECT_EQ(line.rect().anchoredPosition, first.rect().anchoredPosition);
  const Vec2 v = second.rect().anchoredPosition - first.rect().anchoredPosition;
  EXPECT_NEAR(Length(line), v.Magnitude(), 1e-3f);
}

TEST_F(LineRedraw, LevelSetsTheBarColour) {
  // Level 16 leaves 1 after division by fifteen, so it takes the second colour of the table.
  Dot& dot = DotAt(16, {0, 0});
  Line& line = NewLine(dot);
  EXPECT_EQ(line.numberLevel, 16);
  EXPECT_EQ(line.baseLineImg->color, engine::Color::Rgb255(0xF5, 0xB0, 0x37));
}

TEST_F(LineRedraw, ClearedLineIsPooledEmptyAndDrawsNothingUntilItHasAnEnd) {
  Dot& dot = DotAt(0, {2, 2});
  Line& line = NewLine(dot);
  line.targetPos = dot.rect().anchoredPosition + Vec2{60, 0};
  Frame();
  const size_t room = line.linkDots.capacity();
  line.Clear(false);
  // The second call must not pool the line again. Two entries for one line would let it be handed
  // out twice.
  line.Clear(false);
  EXPECT_TRUE(line.linkDots.empty());
  EXPECT_EQ(line.linkDots.capacity(), room) << "the room for two ends is kept";
  EXPECT_FALSE(line.object().activeSelf());
  EXPECT_EQ(std::count(game.cacheLines.begin(), game.cacheLines.end(), &line), 1);

  line.object().SetActive(true);
  // With linkDots empty this target must be ignored, so the bar keeps the length 60 from the frame
  // before Clear.
  line.targetPos = dot.rect().anchoredPosition + Vec2{0, 90};
  Frame();
  EXPECT_NEAR(Length(line), 60, 1e-3f) << "no end: the bar is left as it was";
  EXPECT_NEAR(Angle(line), 0, 1e-3f);
}

TEST_F(LineRedraw, HiddenLineLeavesTheUpdateList) {
  Dot& dot = DotAt(0, {0, 0});
  // Taken after the dot was made, so the difference of one below is the line alone.
  const size_t before = game.onInvokeScaleUpdate.size();
  Line& line = NewLine(dot);
  EXPECT_EQ(game.onInvokeScaleUpdate.size(), before + 1);
  line.targetPos = dot.rect().anchoredPosition + Vec2{0, 40};
  Frame();
  line.object().SetActive(false);
  EXPECT_EQ(game.onInvokeScaleUpdate.size(), before);
  // Moves the target from 40 to 90 while the line is hidden. The length staying at 40 shows that
  // no redraw ran.
  line.targetPos = dot.rect().anchoredPosition + Vec2{0, 90};
  Frame();
  EXPECT_NEAR(Length(line), 40, 1e-3f);
}

TEST_F(LineRedraw, RemovingDestroysTheLine) {
  Dot& dot = DotAt(0, {0, 0});
  Line& line = NewLine(dot);
  // Taken before the removal, so the check afterwards does not have to go through the line.
  engine::SceneObject& object = line.object();
  line.Clear(true);
  EXPECT_TRUE(object.destroyed());
  EXPECT_TRUE(game.cacheLines.empty());
}

}  // namespace
