#pragma once
#include "engine/core/Component.h"

namespace engine {

// Its object and children are drawn as one picture while none of them changes: put
// together once, then copied in one go instead of layer by layer (a board piece of a disc,
// its finish and its number). A backend that cannot draws the layers as usual, to the
// same look.
class FlatGroup : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Flat; }
};

}  // namespace engine
