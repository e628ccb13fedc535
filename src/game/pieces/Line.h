#pragma once
#include <vector>

#include "game/pieces/Widget.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class Game;

// One segment of the chain being drawn: a bar from its first dot to the next
// dot of the chain, or to the finger while it has one end.
class Line : public Widget {
 public:
  static constexpr float kDegreesPerRadian = 57.29578f;

  engine::RectTransform* baseLineTran = nullptr;
  engine::Image* baseLineImg = nullptr;
  // The rectangles of its ends, first end first; never holds more than two, so
  // the reserved room means adding an end allocates nothing.
  std::vector<engine::RectTransform*> linkDots;
  engine::Vec2 targetPos{0, 0};
  int numberLevel = 0;

  Line();

  void UpdateNumLevel(int newNumLevel);

  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;

  void Shown() override;
  void Hidden() override;
};
