/*
 * Turns untrusted UTF-8 into text a label can hold. Room estimates how many characters fit, Bound
 * decodes, filters and cuts the text to that number while counting what it altered, and Set joins
 * the two, logs any change and stores the result. Bound works through Next, which decodes one
 * character, and Append, which encodes it again, so the output is valid UTF-8 even when the input
 * is not.
 */
#include "engine/ui/OutsideText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kEllipsis = "\u2026";
// A fitted label shrinks its type down to this share of its size before it stops reading.
constexpr float kSmallestFit = 0.5f;
// Most glyphs take no more than this share of the type size; capitals and wide letters more.
constexpr float kCommonGlyph = 0.4f;
constexpr float kLineHeight = 1.2f;  // of the type size

// Both ends belong to the range.
struct Range {
  char32_t first, last;
};
// Combining marks and joiners: what attaches to the character before it.
constexpr Range kMarks[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0711, 0x0711},
    {0x0730, 0x074A},   {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x0816, 0x082D},   {0x0859, 0x085B},
    {0x0898, 0x089F},   {0x08CA, 0x08FF}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECE}, {0x0F71, 0x0F84},   {0x102B, 0x103E},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},
    {0x3099, 0x309A},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

// The Indic blocks share one layout: their signs sit at the same places of each block.
bool IsIndicSign(char32_t c) {
  if (c < 0x0900 || c > 0x0DFF) return false;
  // Each block is 0x80 long, so the low seven bits give the place within it: U+094D gives 0x4D, a
  // sign.
  const char32_t at = c & 0x7F;
  return at <= 0x03 || (at >= 0x3A && at <= 0x4F) || (at >= 0x51 && at <= 0x57) || at == 0x62 ||
         at == 0x63;
}

bool IsControl(char32_t c) {
  // Besides the ASCII and C1 controls, this takes the direction marks, the line and paragraph
  // separators, and the embedding, override and isolate characters.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The character starting at `at` and its length in bytes; a broken one is U+FFFD, one byte.
char32_t Next(std::string_view text, size_t at, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  // The lead byte's high bits give the length; a stray continuation byte matches none and gives 0.
  const size_t expected = (lead >> 5) == 0x6    ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
  if (expected == 0 || at + expected > text.size()) return kReplacement;
  char32_t code = lead & (0x7F >> expected);
  for (size_t k = 1; k < expected; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    // The length is still 1 here, so reading resumes at the very next byte and a good character
    // after a truncated one is not swallowed.
    if ((byte & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (byte & 0x3F);
  }
  // Indexed by length, the least code that needs so many bytes. C0 AF decodes to 0x2F, below 0x80,
  // so this overlong form is refused, as are surrogates.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[expected] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return kReplacement;
  length = expected;
  return code;
}

// Expects a code point Next could return, as it checks nothing: U+00E9 becomes C3 A9.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool OutsideText::IsMark(char32_t c) {
  if (IsIndicSign(c)) return true;
  for (const Range& r : kMarks)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

OutsideText::Bounded OutsideText::Bound(std::string_view text, size_t maxCharacters,
                                        bool lineBreaks) {
  Bounded b;
  // Past the bytes the most a kept text could take, nothing can be shown: not even read.
  size_t window = std::min(text.size(), maxCharacters * (1 + kMarksPerCharacter) * 4 + 4);
  // For 10 characters the window is 10 * 5 * 4 + 4 = 204 bytes. Ending it inside a character would
  // count that character as broken.
  while (window < text.size() && window > 0 &&
         (static_cast<unsigned char>(text[window]) & 0xC0) == 0x80)
    --window;  // not inside a character
  const std::string_view read = text.substr(0, window);
  b.text.reserve(std::min(read.size(), maxCharacters * 4));
  size_t marks = 0, lastStart = 0;
  for (size_t at = 0, length = 1; at < read.size(); at += length) {
    char32_t c = Next(read, at, length);
    // The length tells a broken byte from a genuine U+FFFD in the text, which takes three bytes.
    if (c == kReplacement && length == 1) ++b.broken;
    if (IsControl(c) && !(lineBreaks && c == '\n')) {
      ++b.controls;
      c = ' ';
    }
    // A mark at the very start has nothing to attach to and counts as a character.
    const bool mark = IsMark(c) && b.characters > 0;
    // Only the surplus marks are dropped; the loop goes on to the next character, which resets the
    // count.
    if (mark && ++marks > kMarksPerCharacter) {
      ++b.cutMarks;
      continue;
    }
    if (!mark) {
      // Tested only when a further character turns up, so a text of exactly maxCharacters is not
      // cut and the last character still gets its marks.
      if (b.characters == maxCharacters) {
        b.cut = true;
        break;
      }
      marks = 0;
      lastStart = b.text.size();
      ++b.characters;
    }
    Append(b.text, c);
  }
  // A text made mostly of marks can use up the window before maxCharacters is reached, and that is
  // a cut as well.
  b.cut = b.cut || read.size() < text.size();
  // The last character goes together with its marks: "abcde" bounded to 3 becomes "ab" and the
  // ellipsis, still 3 characters.
  if (b.cut && b.characters == maxCharacters) b.text.resize(lastStart);  // the ellipsis' room
  if (b.cut) b.text += kEllipsis;
  return b;
}

size_t OutsideText::Room(const Text& label) {
  const Vec2 box = label.rect().rect().size();
  // Without a type size or a width there is nothing to divide by, so the general limit applies.
  if (label.fontSize <= 0 || box.x <= 0) return kMaxCharacters;
  const float smallest = label.fontSize * kSmallestFit;
  const float perLine = box.x / (smallest * kCommonGlyph);
  const float lines =
      label.bestFit ? 1.f : std::max(1.f, std::floor(box.y / (label.fontSize * kLineHeight)));
  // Type size 40 in a box 320 x 100: 320 / (20 * 0.4) = 40 a line, and 100 / 48 gives 2 lines, so
  // 80; with bestFit one line, so 40. The cap is applied before the conversion to size_t, keeping
  // a huge box in range.
  const float room = std::min(perLine * lines, static_cast<float>(kMaxCharacters));
  return std::max<size_t>(1, static_cast<size_t>(room));
}

void OutsideText::Set(Text& label, std::string_view text, std::string_view what) {
  // Line breaks are not allowed here, so each becomes a space and counts as a control character.
  Bounded b = Bound(text, Room(label));
  if (b.changed()) {
    std::string line = std::string(what) + " of " + std::to_string(text.size()) + " bytes";
    if (b.cut) line += ", cut to " + std::to_string(b.characters) + " characters to fit its label";
    if (b.cutMarks > 0)
      line += ", " + std::to_string(b.cutMarks) + " combining marks past " +
              std::to_string(kMarksPerCharacter) + " on one character left out";
    if (b.controls > 0)
      line += ", " + std::to_string(b.controls) + " control characters shown as spaces";
    if (b.broken > 0)
      line += ", " + std::to_string(b.broken) + " bytes of broken UTF-8 shown as U+FFFD";
    Log::Info(line);
  }
  label.text = std::move(b.text);
}

}  // namespace engine
