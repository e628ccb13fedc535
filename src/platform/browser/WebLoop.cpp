#include "platform/browser/WebLoop.h"

#include <emscripten.h>

#include "platform/browser/PageCalls.h"
#include "platform/browser/WebBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kLongestFrame = 0.25;  // seconds: a stalled tab does not leap ahead

void RunFrame(void* loop) {
  static_cast<WebLoop*>(loop)->Frame();
}
}  // namespace

WebLoop::WebLoop(Engine& engine, WebBackend& backend)
    : engine_(engine), backend_(backend), runner_(engine, script_, &backend, out_) {}

void WebLoop::Start() {
  // 0: the browser's animation frames set the pace.
  emscripten_set_main_loop_arg(RunFrame, this, 0, false);
}

void WebLoop::Frame() {
  if (stopped_) return;
  const double now = emscripten_get_now() / 1000.0;
  double seconds = lastFrame_ < 0 ? 1.0 / 60 : now - lastFrame_;
  lastFrame_ = now;
  if (seconds > kLongestFrame) seconds = kLongestFrame;
  engine_.Step(static_cast<float>(seconds));
  runner_.FrameEnded();
  SendOutput();
  if (engine_.quitRequested() || runner_.finished()) Stop();
}

void WebLoop::SendOutput() {
  std::string text = out_.str();
  if (text.empty()) return;
  out_.str("");
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    hexdots_script_output(text.substr(start, end - start).c_str());
  out_ << text.substr(start);  // a line not yet ended waits for its end
}

void WebLoop::SetHidden(bool hidden) {
  if (hidden == hidden_ || stopped_) return;
  hidden_ = hidden;
  engine_.SendApplicationPaused(hidden);
  // The frames stop while hidden; the first one back must not count the time away.
  lastFrame_ = -1;
}

bool WebLoop::Script(std::string_view line) {
  std::string reason;
  if (script_.Feed(line, reason)) return true;
  Log::Error("Script: " + reason + ": " + std::string(line));
  return false;
}

void WebLoop::Stop() {
  stopped_ = true;
  emscripten_cancel_main_loop();
  if (!hidden_) engine_.SendApplicationPaused(true);  // what closing saves
  Log::Info("The game has ended; reload the page to play again");
  hexdots_quit();
}

}  // namespace engine
