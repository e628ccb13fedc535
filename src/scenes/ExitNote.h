#pragma once
#include "engine/core/Component.h"

// The exit prompt's line under its question: it promises the board is kept only to a player
// who has one kept.
class ExitNote : public engine::Component {
 public:
  static constexpr const char* kKept = "Your board is kept for next time.";
  static constexpr const char* kNone = "Come back soon for another game.";

  void Shown() override;
};
