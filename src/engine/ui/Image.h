#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture: the sprite is the name of a picture of the asset folder
// ("disc", "button"); an empty name draws a plain rectangle in the colour.
class Image : public Graphic {
 public:
  enum class Fill { None, Horizontal, Radial360 };
  std::string sprite;
  Fill fillMethod = Fill::None;
  float fillAmount = 1;  // 0 to 1
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace engine
