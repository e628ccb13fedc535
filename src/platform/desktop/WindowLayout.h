#pragma once

namespace engine {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window the game opens in: the largest 9:16 portrait size within 85 % of
// the display's height (and, on a narrow display, of its width).
WindowSize PortraitWindowSize(int displayWidth, int displayHeight);

}  // namespace engine
