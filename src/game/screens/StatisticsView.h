#pragma once
#include "engine/core/Event.h"
#include "game/screens/OverlayScreen.h"

namespace engine {
class Text;
}

// The statistics over the panel that opens it (the settings or the result), read afresh from
// the store each time it opens.
class StatisticsView : public OverlayScreen {
 public:
  // Supplied by the scene: one label per figure.
  engine::Text* labGames = nullptr;
  engine::Text* labBest = nullptr;
  engine::Text* labAverage = nullptr;
  engine::Text* labHighest = nullptr;
  engine::Text* labLongest = nullptr;
  engine::Text* labMerges = nullptr;
  // Whether the back key closes it by itself: over a panel that does not route its back key
  // to its overlays (the result's does nothing).
  bool ownsBackKey = false;

  void Shown() override;
  void Hidden() override;

 private:
  void Fill();
  engine::Event<>::Handle backSub_ = 0;
};
