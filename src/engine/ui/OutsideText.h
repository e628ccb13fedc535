#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Text;

// Text that comes from outside the game (a feed record, an advert) made fit to
// lay out before anything shapes it: shaping costs grow with the length and,
// for a character carrying many combining marks, far faster.
class OutsideText {
 public:
  // Combining marks kept after one character: accents, vowel signs, a variation selector.
  static constexpr int kMarksPerCharacter = 4;
  // No label of the game shows more than this many characters from outside.
  static constexpr size_t kMaxCharacters = 256;
  // Nor this many of any kind: the renderers bound every label's text so before shaping it.
  static constexpr size_t kMostDrawn = 4096;

  struct Bounded {
    std::string text;
    size_t characters = 0;  // kept, combining marks not counted
    bool cut = false;       // characters left out at the end
    size_t cutMarks = 0, controls = 0, broken = 0;
    bool changed() const { return cut || cutMarks + controls + broken > 0; }
  };

  // The text with broken UTF-8 read as U+FFFD, control and direction-override characters as
  // spaces, at most kMarksPerCharacter marks after each character and at most `maxCharacters`
  // characters, the last of them an ellipsis when some were cut. Reads no further than the
  // most those could take, so a text of any length costs no more than a short one.
  // `lineBreaks`: a line break stays one (a label's own text may have several lines).
  static Bounded Bound(std::string_view text, size_t maxCharacters, bool lineBreaks = false);
  // The characters `label` can show: a line of common glyphs at half its type size (the
  // smallest a fitted label still reads at), one line per line of its rectangle.
  static size_t Room(const Text& label);
  // Sets `label` to `text` bounded to its room; a change is one line in the log, naming `what`
  // ("AppInfo: the name of record 3").
  static void Set(Text& label, std::string_view text, std::string_view what);
  static bool IsMark(char32_t c);
};

}  // namespace engine
