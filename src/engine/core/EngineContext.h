#pragma once
#include "engine/core/Backend.h"
#include "engine/core/Math.h"

namespace engine {

class AudioDevice;
class Scheduler;
class SceneObject;
class Time;

// The running engine as the engine's lower folders see it: objects, routines, the
// interface toolkit and the sound device reach the frame loop's clock, scheduler and
// screen through it, without knowing the Engine (src/engine/Engine.h) that implements it.
// One runs at a time: the Engine enters once it is built and leaves before its parts go.
class EngineContext {
 public:
  static EngineContext& Get();
  static bool Exists();

  virtual Time& time() = 0;
  virtual Scheduler& scheduler() = 0;
  virtual Vec2 screenSize() const = 0;  // pixels
  virtual ScreenInsets screenInsets() const = 0;
  // The sound device, a silent one keeping game time when the program set none.
  virtual AudioDevice& audioDevice() = 0;
  // Asks the frame loop to end.
  virtual void Quit() = 0;
  // Called as an object is destroyed: what the engine holds for it (tweens) goes.
  virtual void OnObjectDestroyed(SceneObject& object) = 0;

 protected:
  EngineContext() = default;
  ~EngineContext();
  void Enter();
  void Leave();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;
};

}  // namespace engine
