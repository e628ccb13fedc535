#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"

namespace engine {

// A picture: the sprite is the name of a picture of the asset folder
// ("disc", "button"); an empty name draws a plain rectangle in the colour.
// A picture made at run time (a download), when set, is drawn instead of the named one.
class Image : public Graphic {
 public:
  DrawRole drawRole() const override { return DrawRole::Picture; }
  enum class Fill { None, Horizontal, Radial360 };
  std::string sprite;
  std::shared_ptr<const Picture> picture;
  Fill fillMethod = Fill::None;
  float fillAmount = 1;  // 0 to 1
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace engine
