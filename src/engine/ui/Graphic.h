#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Something drawn in the rectangle of its object. `raycastTarget` makes it a
// target of pointer events.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = false;
};

}  // namespace engine
