#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}
class Dot;

// The dot's share of the board's feedback, drawn by the scene around the dot's own look:
// a ring while the dot is in the chain, a glow while the light help pulses it, and a
// veil while the light help pulses other dots but not this one; and, with the colour-blind
// marks on, the shape of its level under the number.
class DotMarks : public engine::Component {
 public:
  static constexpr int kMarkCount = 5;  // levels within four of each other differ by mark

  engine::Image* linkRing = nullptr;
  engine::Image* glow = nullptr;
  engine::Image* dim = nullptr;
  engine::Image* mark = nullptr;
  engine::RectTransform* label = nullptr;  // raised a little over the mark

  // The generated picture that marks a level ("mark0" to "mark4").
  static const char* MarkOf(int level);

  void Wake() override;
  void Shown() override;
  void FrameUpdate() override;

 private:
  bool Linked() const;
  bool Lit() const;

  void ShowMark();

  Dot* dot_ = nullptr;
  bool marksOn_ = false;  // read as the dot comes onto the board
  int markedLevel_ = -1;
  engine::Vec2 labelMin_{0, 0}, labelMax_{1, 1};
};
