#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
}
class Dot;

// The dot's share of the board's feedback, drawn by the scene around the dot's own look:
// a ring while the dot is in the chain, a glow while the light help pulses it, and a
// veil while the light help pulses other dots but not this one.
class DotMarks : public engine::Component {
 public:
  engine::Image* linkRing = nullptr;
  engine::Image* glow = nullptr;
  engine::Image* dim = nullptr;

  void Wake() override;
  void FrameUpdate() override;

 private:
  bool Linked() const;
  bool Lit() const;

  Dot* dot_ = nullptr;
};
