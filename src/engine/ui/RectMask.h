#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of its object's children to its rectangle and keeps
// pointer events from reaching them outside it.
class RectMask : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Mask; }
};

}  // namespace engine
