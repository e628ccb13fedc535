#pragma once
#include <cstdint>

namespace engine {

class Engine;
class ScriptRunner;
class SdlBackend;

// Runs frames until the game quits, the window closes, a frame limit or the
// end of a script. Real time, paced to the target frame rate, or fixed 1/60 s
// frames as fast as they go. When a frame looked like the last one, the loop
// sleeps until input comes or timed work falls due. However the run ends, the game hears that the
// application is paused first, so it saves what it saves on going away.
class GameLoop {
 public:
  struct Settings {
    bool fixedStep = false;
    int64_t maxFrames = 0;  // 0: no limit
  };
  static constexpr float kFixedStep = 1.f / 60.f;

  GameLoop(Engine& engine, SdlBackend& backend, Settings settings, ScriptRunner* script = nullptr);
  // The program's exit code: 0, or the script's.
  int Run();

 private:
  bool Over() const;
  // How long to sleep after a frame that looked like the last: until timed work falls due or
  // input comes, within bounds; 0 to go on at the frame rate.
  double IdleSeconds(double frameSeconds);

  Engine& engine_;
  SdlBackend& backend_;
  Settings settings_;
  ScriptRunner* script_;
};

}  // namespace engine
