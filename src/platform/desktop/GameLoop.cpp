#include "platform/desktop/GameLoop.h"

#include <algorithm>

#include "platform/desktop/FramePacer.h"
#include "engine/script/ScriptRunner.h"
#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"

namespace engine {

GameLoop::GameLoop(Engine& engine, SdlBackend& backend, Settings settings, ScriptRunner* script)
    : engine_(engine), backend_(backend), settings_(settings), script_(script) {}

bool GameLoop::Over() const {
  if (engine_.quitRequested()) return true;
  if (script_ && script_->finished()) return true;
  return settings_.maxFrames > 0 && engine_.time().frameCount() >= settings_.maxFrames;
}

double GameLoop::IdleSeconds(double frameSeconds) {
  // Work polled each frame by the game (a countdown, a clock on screen) is looked at this often.
  constexpr double kLongestSleep = 0.1;
  double wait = engine_.SecondsUntilWork();
  return wait <= frameSeconds ? 0 : std::min(wait, kLongestSleep);
}

int GameLoop::Run() {
  FramePacer pacer;
  while (!Over()) {
    float seconds = kFixedStep;
    if (!settings_.fixedStep) {
      int fps = engine_.time().targetFrameRate();
      // A frame that showed nothing new presented nothing: vsync did not pace it.
      const bool drawn = backend_.frameDrawn();
      double idle = drawn ? 0 : IdleSeconds(fps > 0 ? 1.0 / fps : 0);
      if (idle > 0) {
        backend_.WaitForEvent(idle);
        seconds = static_cast<float>(pacer.NextFrame(0, true));
      } else {
        // A minimised window may present at once: then the pacer's sleep keeps the rate.
        bool vsync = drawn && backend_.UseVsyncFor(fps) && !backend_.events().minimized();
        seconds = static_cast<float>(pacer.NextFrame(fps, vsync));
      }
    }
    engine_.Step(seconds);
    if (script_) script_->FrameEnded();
  }
  if (!backend_.closed()) engine_.SendApplicationPaused(true);  // closing already did
  return script_ ? script_->exitCode() : 0;
}

}  // namespace engine
