/*
 * Steps the engine once per pass until a quit request, a finished script or the frame limit ends
 * the run. The end is tested before each frame, so a run that is already over steps nothing. The
 * script is told of a frame only after its step.
 */
#include "engine/backend/GameLoop.h"

#include "engine/backend/FramePacer.h"
#include "engine/backend/ScriptRunner.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"

namespace engine {

GameLoop::GameLoop(Engine& engine, SdlBackend& backend, Settings settings, ScriptRunner* script)
    : engine_(engine), backend_(backend), settings_(settings), script_(script) {}

bool GameLoop::Over() const {
  if (engine_.quitRequested()) return true;
  if (script_ && script_->finished()) return true;
  return settings_.maxFrames > 0 && engine_.time().frameCount() >= settings_.maxFrames;
}

int GameLoop::Run() {
  FramePacer pacer;
  while (!Over()) {
    float seconds = kFixedStep;
    if (!settings_.fixedStep) {
      // Read anew each frame, so a changed target rate counts from the next frame on.
      int fps = engine_.time().targetFrameRate();
      // A minimised window may present at once: then the pacer's sleep keeps the rate.
      bool vsync = backend_.UseVsyncFor(fps) && !backend_.events().minimized();
      seconds = static_cast<float>(pacer.NextFrame(fps, vsync));
    }
    engine_.Step(seconds);
    if (script_) script_->FrameEnded();
  }
  if (!backend_.closed()) engine_.SendApplicationPaused(true);  // closing already did
  return script_ ? script_->exitCode() : 0;
}

}  // namespace engine
