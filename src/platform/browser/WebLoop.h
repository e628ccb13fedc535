#pragma once
#include <sstream>
#include <string_view>

#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptSource.h"

namespace engine {

class Engine;
class WebBackend;

// The browser's frame loop: one frame per animation frame the page is given,
// timed by the page's clock. A hidden page gets no frames; it hears that the
// application is paused first, so the game saves. Scripted commands handed in
// by the page run as on the desktop, and `dump -` lines go back to the page.
class WebLoop {
 public:
  WebLoop(Engine& engine, WebBackend& backend);
  // Hands the frames to the browser; returns at once.
  void Start();
  void Frame();
  void SetHidden(bool hidden);
  // false, with one log line, when the line is not a command.
  bool Script(std::string_view line);

 private:
  void SendOutput();
  void Stop();

  Engine& engine_;
  WebBackend& backend_;
  ScriptSource script_;
  std::ostringstream out_;
  ScriptRunner runner_;
  double lastFrame_ = -1;
  bool hidden_ = false;
  bool stopped_ = false;
};

}  // namespace engine
