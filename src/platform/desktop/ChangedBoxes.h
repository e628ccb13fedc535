#pragma once
#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where a frame must be drawn again, as a few boxes rather than one round them all: dots
// gliding over a board change only where they were and where they are, not the board between
// them. Boxes may overlap, as each is drawn afresh from what lies beneath it: a pixel drawn
// twice comes out the same. A box that cuts through something SDL draws grows to hold it whole.
class ChangedBoxes {
 public:
  // Past this many boxes one box round them all costs less than drawing them one by one.
  static constexpr size_t kMostBoxes = 64;

  ChangedBoxes();
  void Clear();
  // Adds where a changed op reaches, taken into one of the latest boxes when one box round both
  // costs no more than drawing the two.
  void Add(const SDL_Rect& r);
  // Grows each box that holds part of one of `whole` to hold all of it, until none cuts one.
  void HoldWhole(const std::vector<SDL_Rect>& whole);
  // Cuts the boxes to `screen`, dropping those outside it.
  void ClipTo(const SDL_Rect& screen);
  // Makes `area` the only box.
  void Use(const SDL_Rect& area);

  // What drawing `box` costs, in pixels drawn; cost() is that of all the boxes.
  static int64_t Cost(const SDL_Rect& box);
  int64_t cost() const;
  bool tooMany() const { return boxes_.size() > kMostBoxes; }
  size_t size() const { return boxes_.size(); }
  const SDL_Rect& operator[](size_t i) const { return boxes_[i]; }

 private:
  std::vector<SDL_Rect> boxes_;
};

// Grows `box` to hold each of `whole` that it holds a part of, until it cuts none; true when it
// grew.
bool GrowToHoldWhole(SDL_Rect& box, const std::vector<SDL_Rect>& whole);

}  // namespace engine
