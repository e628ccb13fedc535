#pragma once
#include <cstdint>

namespace engine {

class Engine;
class ScriptRunner;
class SdlBackend;

// Runs frames until the game quits, the window closes, a frame limit or the
// end of a script. Real time, paced to the target frame rate, or fixed 1/60 s
// frames as fast as they go. However the run ends, the game hears that the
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

  Engine& engine_;
  SdlBackend& backend_;
  Settings settings_;
  ScriptRunner* script_;
};

}  // namespace engine
