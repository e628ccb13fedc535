#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The merge preview as a small dot in the colour of the level it shows, in the band between
// the level bar and the board, over the finger's column: the board is full, so anywhere over
// it would cover a dot. The board writes its text; this only places and colours it.
class ChainPreview : public engine::Component {
 public:
  static constexpr float kAboveBoard = 44;  // board units from the board's top edge to its centre

  engine::Image* disc = nullptr;
  engine::Text* label = nullptr;

  void FrameUpdate() override;

 private:
  void Hide();
  void FollowFinger();

  size_t chainLength_ = 0;
  int level_ = 0;
};
