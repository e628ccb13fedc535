#include "platform/desktop/ChangedBoxes.h"

namespace engine {
namespace {

// How many of the latest boxes a new one may be taken into.
constexpr size_t kNearby = 8;
// What drawing a box costs beyond its pixels, in pixels drawn: each row (the short copies and
// blends of a narrow box cost more a pixel than long ones) and the box itself (finding its ops,
// setting up its bands).
constexpr int64_t kRowCost = 48;
constexpr int64_t kBoxCost = 2048;

int64_t Area(const SDL_Rect& r) {
  return static_cast<int64_t>(r.w) * r.h;
}

}  // namespace

int64_t ChangedBoxes::Cost(const SDL_Rect& box) {
  return Area(box) + box.h * kRowCost + kBoxCost;
}

ChangedBoxes::ChangedBoxes() {
  boxes_.reserve(kMostBoxes + 1);
}

void ChangedBoxes::Clear() {
  boxes_.clear();
}

void ChangedBoxes::Add(const SDL_Rect& r) {
  if (SDL_RectEmpty(&r) || tooMany()) return;
  // The latest boxes alone: a frame's ops come piece by piece, each near the one before, and
  // the old place of a piece comes just after its new one.
  const size_t nearby = boxes_.size() > kNearby ? boxes_.size() - kNearby : 0;
  for (size_t i = boxes_.size(); i-- > nearby;) {
    SDL_Rect joined{};
    SDL_UnionRect(&boxes_[i], &r, &joined);
    if (Cost(joined) > Cost(boxes_[i]) + Cost(r)) continue;
    boxes_[i] = joined;
    return;
  }
  boxes_.push_back(r);
}

void ChangedBoxes::HoldWhole(const std::vector<SDL_Rect>& whole) {
  if (whole.empty()) return;
  for (SDL_Rect& box : boxes_) GrowToHoldWhole(box, whole);
}

void ChangedBoxes::ClipTo(const SDL_Rect& screen) {
  size_t kept = 0;
  for (const SDL_Rect& box : boxes_) {
    SDL_Rect inside{};
    if (SDL_IntersectRect(&box, &screen, &inside)) boxes_[kept++] = inside;
  }
  boxes_.resize(kept);
}

void ChangedBoxes::Use(const SDL_Rect& area) {
  boxes_.clear();
  if (!SDL_RectEmpty(&area)) boxes_.push_back(area);
}

int64_t ChangedBoxes::cost() const {
  int64_t sum = 0;
  for (const SDL_Rect& box : boxes_) sum += Cost(box);
  return sum;
}

bool GrowToHoldWhole(SDL_Rect& box, const std::vector<SDL_Rect>& whole) {
  bool grewAtAll = false;
  for (bool grew = !SDL_RectEmpty(&box); grew;) {
    grew = false;
    for (const SDL_Rect& w : whole) {
      SDL_Rect shared{};
      if (!SDL_IntersectRect(&w, &box, &shared) || (shared.w == w.w && shared.h == w.h))
        continue;
      SDL_UnionRect(&box, &w, &box);
      grew = grewAtAll = true;
    }
  }
  return grewAtAll;
}

}  // namespace engine
