/*
 * Appends drawing commands to one flat run of floats, op first and then arguments in the order the
 * Op list gives; nothing separates commands, so a changed count here shifts whatever follows.
 */
#include "platform/browser/CanvasList.h"

namespace engine {

void CanvasList::Rect(const Affine& unitToScreen, Color color) {
  values_.push_back(kRect);
  Put(unitToScreen);
  Put(color);
}

void CanvasList::Picture(int sprite, const Affine& unitToScreen, float sx, float sy, float sw,
                         float sh, Color color) {
  Put({float(kPicture), float(sprite)});
  Put(unitToScreen);
  Put({sx, sy, sw, sh});
  Put(color);
}

// The count goes ahead of the points: a triangle takes 8 values, the op, 3 and six coordinates.
void CanvasList::ShapeBegin(const std::vector<Vec2>& screenPoints) {
  Put({float(kShapeBegin), float(screenPoints.size())});
  for (Vec2 p : screenPoints) Put({p.x, p.y});
}

void CanvasList::Label(int label, const Affine& boxToScreen, Color color, int outlinePixels,
                       Color outlineColor) {
  Put({float(kLabel), float(label)});
  Put(boxToScreen);
  Put(color);
  values_.push_back(static_cast<float>(outlinePixels));
  Put(outlineColor);
}

}  // namespace engine
