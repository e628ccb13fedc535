#include "platform/desktop/FramePacer.h"

#include <SDL_timer.h>

namespace engine {

FramePacer::FramePacer() : last_(Now()), deadline_(last_) {}

double FramePacer::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

double FramePacer::NextFrame(int framesPerSecond, bool alreadyPaced) {
  double now = Now();
  if (framesPerSecond > 0 && !alreadyPaced) {
    double period = 1.0 / framesPerSecond;
    deadline_ += period;
    // After a stall, start a fresh cadence instead of racing to catch up.
    if (deadline_ < now - period) deadline_ = now;
    // Sleep most of the way; the scheduler's wake-up is too coarse for the last millisecond.
    while (deadline_ - now > 0.002) {
      SDL_Delay(static_cast<Uint32>((deadline_ - now - 0.001) * 1000));
      now = Now();
    }
    while (now < deadline_) now = Now();
  } else {
    deadline_ = now;
  }
  double elapsed = now - last_;
  last_ = now;
  return elapsed;
}

}  // namespace engine
