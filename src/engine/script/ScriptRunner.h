#pragma once
#include <ostream>
#include <vector>

#include "engine/script/ScriptCommand.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;
class Backend;
class ScriptSource;

// Plays a script against the running engine. Each command runs at the start
// of the first frame whose time (seconds since the start) is at least its own:
// input commands go in before anything of the frame runs; screenshots and
// dumps show the frame once it is drawn. The run is over after `quit`, or one
// frame after the last command.
class ScriptRunner {
 public:
  // `screen` takes screenshots (none without it); `out` gets `dump -`.
  ScriptRunner(Engine& engine, ScriptSource& source, Backend* screen, std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Call after every frame.
  void FrameEnded();
  bool finished() const { return finished_; }
  // 0; 1 when a command could not be carried out; 2 when a streamed line was bad.
  int exitCode() const;

 private:
  void FrameStarted();
  void Start(const ScriptCommand& command);
  void Click(const ScriptCommand& command);
  void Finish(const ScriptCommand& command);
  void Fail(const ScriptCommand& command, const std::string& why);
  Vec2 CanvasToPixels(Vec2 canvasUnits);

  Engine& engine_;
  ScriptSource& source_;
  Backend* screen_;
  std::ostream& out_;
  Event<>::Handle subscription_;
  std::vector<ScriptCommand> atFrameEnd_;
  bool clickHeld_ = false;
  Vec2 clickAt_;
  int64_t lastCommandFrame_ = 0;
  bool quitting_ = false;
  bool finished_ = false;
  int failures_ = 0;
};

}  // namespace engine
