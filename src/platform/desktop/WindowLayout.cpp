#include "platform/desktop/WindowLayout.h"

#include <algorithm>

namespace engine {

WindowSize PortraitWindowSize(int displayWidth, int displayHeight) {
  constexpr int kSharePercent = 85;
  // Whole steps of 9 x 16 pixels keep the ratio exact.
  int byHeight = displayHeight * kSharePercent / 100 / 16;
  int byWidth = displayWidth * kSharePercent / 100 / 9;
  int steps = std::max(1, std::min(byHeight, byWidth));
  return {steps * 9, steps * 16};
}

}  // namespace engine
