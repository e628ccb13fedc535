/*
 * Checks how text is bounded before a label shows it: how many characters and combining marks are
 * kept, and what replaces control characters and broken bytes. It also checks how the room for
 * characters follows from a label's rectangle and type, and that setting a label writes a log line
 * just when the text was altered. The bounding cases call Bound directly with a fixed room, while
 * the label tests go through Room and Set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"

using engine::OutsideText;

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A combining accent: it joins the letter before it, takes two bytes in UTF-8 and uses up no room
// of its own.
const std::string kAcute = "\u0301";

TEST(OutsideText, IsBoundedBeforeItIsLaidOut) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one emoji of five
  const struct {
    const char* name;
    std::string text;
    // Counted in characters as a reader sees them, with the ellipsis included: 10,000 letters in a
    // room of 30 become 29 and an ellipsis. Forty accented letters are cut in the same way, and
    // the 29 that stay keep their accents.
    size_t room;
    // Each byte that does not decode becomes one U+FFFD, so the unfinished pair F0 9F gives two,
    // while the bracket after the lone C3 is kept.
    std::string bounded;
    // True for any alteration, not just a cut: marks left out and characters replaced count too.
    bool changed;
  } cases[] = {
      {"a plain name", "Puzzle Quest 2", 30, "Puzzle Quest 2", false},
      {"accents as written", "Cafe\u0301 Ô\u0323", 30, "Cafe\u0301 Ô\u0323", false},
      {"an emoji family", family + " Fun", 30, family + " Fun", false},
      {"right to left", "\u05E9\u05DC\u05D5\u05DD", 30, "\u05E9\u05DC\u05D5\u05DD", false},
      {"a Hindi name", "\u0928\u092E\u0938\u094D\u0924\u0947", 30,
       "\u0928\u092E\u0938\u094D\u0924\u0947", false},
      {"10,000 characters", std::string(10000, 'x'), 30, std::string(29, 'x') + "\u2026", true},
      {"exactly the room", std::string(30, 'x'), 30, std::string(30, 'x'), false},
      {"100 accents on one letter", "a" + Repeat(kAcute, 100) + "b", 30,
       "a" + Repeat(kAcute, OutsideText::kMarksPerCharacter) + "b", true},
      {"accents on every letter", Repeat("e" + Repeat(kAcute, 6), 3), 30,
       Repeat("e" + Repeat(kAcute, 4), 3), true},
      {"control characters", "Tab\tNew\nline\x7f", 30, "Tab New line ", true},
      {"a direction override", "gnp.\u202Eexe", 30, "gnp. exe", true},
      {"broken UTF-8", "ok\xC3(\xF0\x9F", 30, "ok\uFFFD(\uFFFD\uFFFD", true},
      {"an overlong slash", "\xC0\xAF", 30, "\uFFFD\uFFFD", true},
      {"marks with nothing before them", Repeat(kAcute, 3), 30, Repeat(kAcute, 3), false},
      {"a cut keeps the marks of what stays", Repeat("e\u0301", 40), 30,
       Repeat("e\u0301", 29) + "\u2026", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OutsideText::Bounded b = OutsideText::Bound(c.text, c.room);
    EXPECT_EQ(b.text, c.bounded);
    EXPECT_EQ(b.changed(), c.changed);
  }
}

TEST(OutsideText, AMegabyteOfMarksIsNotReadPastWhatCouldBeShown) {
  // Only the first few kilobytes are looked at; the text is cut there.
  const std::string hostile = "a" + Repeat(kAcute, 500000) + "tail";
  const OutsideText::Bounded b = OutsideText::Bound(hostile, 30);
  EXPECT_TRUE(b.cut);
  // Of half a million marks fewer than 1000 are counted as left out, which shows that reading
  // stopped early.
  EXPECT_LT(b.cutMarks, 1000u);
  // One character is far below the room of 30, yet the ellipsis is there because the unread rest,
  // with its "tail", was dropped.
  EXPECT_EQ(b.text, "a" + Repeat(kAcute, OutsideText::kMarksPerCharacter) + "\u2026");
}

// The card's label: 220 x 44 units, type of 30, fitted.
engine::Text& CardLabel(engine::SceneObject& object) {
  engine::Text& label = object.AddComponent<engine::Text>();
  object.rect().SetSize({220, 44});
  label.fontSize = 30;
  label.bestFit = true;
  return label;
}

TEST(OutsideText, TheRoomFollowsTheLabelsRectangleAndType) {
  auto object = engine::SceneObject::Create("label");
  engine::Text& label = CardLabel(*object);
  EXPECT_EQ(OutsideText::Room(label), 36u);  // half of 30 at 0.4 of the type size a glyph
  object->rect().SetSize({440, 44});
  // A glyph takes 0.4 x 15 = 6 units, so 440 / 6 = 73.3 is rounded down to 73, just as 220 / 6 =
  // 36.7 gave 36 above.
  EXPECT_EQ(OutsideText::Room(label), 73u);
  label.bestFit = false;
  object->rect().SetSize({440, 180});  // five lines
  // At the full type of 30 a glyph takes 12 units, which makes 36 to a line and about 180 on five
  // lines; the upper limit is what comes out.
  EXPECT_EQ(OutsideText::Room(label), OutsideText::kMaxCharacters);
}

TEST(OutsideText, SettingALabelLogsOneLineOnlyWhenItChangedTheText) {
  auto object = engine::SceneObject::Create("label");
  engine::Text& label = CardLabel(*object);
  engine::Log::SetEcho(false);
  // The log is shared by the whole program, so lines from earlier tests would spoil the counts
  // below.
  engine::Log::Clear();
  OutsideText::Set(label, "Puzzle Quest", "Feed: a record's name");
  EXPECT_EQ(label.text, "Puzzle Quest");
  EXPECT_TRUE(engine::Log::Lines().empty());
  OutsideText::Set(label, "x" + Repeat(kAcute, 20) + "\n", "Feed: a record's name");
  EXPECT_EQ(label.text, "x" + Repeat(kAcute, 4) + " ");
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  // The input is 1 + 20 x 2 + 1 = 42 bytes. Four of the 20 marks stay, so 16 are left out, and the
  // newline is the one control character.
  EXPECT_EQ(engine::Log::Lines()[0].text,
            "Feed: a record's name of 42 bytes, 16 combining marks past 4 on one character left "
            "out, 1 control characters shown as spaces");
}

}  // namespace
