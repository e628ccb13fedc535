#pragma once
#include <cstdint>

namespace engine {

// Holds the frame loop to a frame rate by sleeping, for when vsync does not
// already do it, and measures the real time each frame took.
class FramePacer {
 public:
  FramePacer();
  // Waits for the next frame at `framesPerSecond` (no wait when it is 0 or
  // less, or when `alreadyPaced`), then returns the seconds since the last call.
  double NextFrame(int framesPerSecond, bool alreadyPaced);

 private:
  double Now() const;
  double last_ = 0;
  double deadline_ = 0;
};

}  // namespace engine
