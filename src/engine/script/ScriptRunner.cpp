/*
 * Plays script commands against the engine. At the start of a frame FrameStarted takes the due
 * commands from the source and feeds touches, clicks and keys to the input at once. Dumps and
 * screenshots wait in atFrameEnd_ until FrameEnded, which writes them and then decides whether the
 * run is over. A failed command is logged and counted, and the run goes on.
 */
#include "engine/script/ScriptRunner.h"

#include <fstream>

#include "engine/core/Backend.h"
#include "engine/script/SceneDump.h"
#include "engine/script/ScriptSource.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr int kScriptTouch = 0;      // scripted touches are the first touch
constexpr double kTimeSlack = 1e-6;  // frame times add up 1/60 s in floats
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ScriptSource& source, Backend* screen, std::ostream& out)
    : engine_(engine), source_(source), screen_(screen), out_(out) {
  subscription_ = engine_.inputFeed().Subscribe([this] { FrameStarted(); });
}

ScriptRunner::~ScriptRunner() {
  // The subscribed callback holds `this`, so it must not outlive the runner.
  engine_.inputFeed().Unsubscribe(subscription_);
}

int ScriptRunner::exitCode() const {
  // A script that could not be read outranks failed commands: 2 even when some failed as well.
  if (!source_.error().empty()) return 2;
  return failures_ > 0 ? 1 : 0;
}

Vec2 ScriptRunner::CanvasToPixels(Vec2 canvasUnits) {
  Canvas* canvas = SceneDump::MainCanvas(engine_);
  return canvasUnits * (canvas ? canvas->scaleFactor() : 1.f);
}

void ScriptRunner::FrameStarted() {
  if (finished_) return;
  if (clickHeld_) {
    // Releases where the press was, before this frame's commands, so a click due now starts with
    // the finger up.
    engine_.input().TouchUp(kScriptTouch, clickAt_);
    clickHeld_ = false;
  }
  const double now = engine_.time().unscaledTime();
  // A driver reading `dump -` answers only once it has the frame: read no further lines
  // until the frame is out, or both would wait for each other.
  bool mayWait = true;
  while (!quitting_) {
    const ScriptCommand* next = mayWait ? source_.Peek() : source_.PeekRead();
    // The first command not yet due stops the loop, so commands run in the source's order. The
    // slack lets "at 0.5" run on its frame even if thirty steps of 1/60 add up to 0.4999999.
    if (!next || next->time > now + kTimeSlack) break;
    // Copied first, since Pop may end the life of what `next` points to.
    ScriptCommand command = *next;
    source_.Pop();
    lastCommandFrame_ = engine_.time().frameCount();
    Start(command);
    if (command.kind == ScriptCommand::Kind::Dump && command.argument == "-") mayWait = false;
  }
}

void ScriptRunner::Start(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  Input& input = engine_.input();
  switch (command.kind) {
    case Kind::TouchDown:
      input.TouchDown(kScriptTouch, CanvasToPixels(command.point));
      break;
    case Kind::TouchMove:
      input.TouchMove(kScriptTouch, CanvasToPixels(command.point));
      break;
    case Kind::TouchUp:
      input.TouchUp(kScriptTouch, CanvasToPixels(command.point));
      break;
    case Kind::KeyBack:
      input.PressBack();
      break;
    case Kind::Click:
      Click(command);
      break;
    case Kind::Screenshot:
      // Asked for now, before the frame ends, so that Finish has a capture to save.
      if (screen_) screen_->RequestCapture();
      atFrameEnd_.push_back(command);
      break;
    case Kind::Dump:
      atFrameEnd_.push_back(command);
      break;
    case Kind::Quit:
      // Stops further commands, but output already queued for this frame is still written.
      quitting_ = true;
      break;
  }
}

void ScriptRunner::Click(const ScriptCommand& command) {
  SceneObject* target = engine_.FindByPathSuffix(command.argument);
  if (!target) {
    Fail(command, "no active object's path ends with \"" + command.argument + "\"");
    return;
  }
  Canvas* canvas = Canvas::Of(*target);
  // Input takes pixels: a centre at (100, 50) with a scale factor of 2 is pressed at (200, 100).
  // The factor comes from the target's own canvas, which need not be the main one.
  clickAt_ = target->rect().WorldCenter() * (canvas ? canvas->scaleFactor() : 1.f);
  engine_.input().TouchDown(kScriptTouch, clickAt_);
  clickHeld_ = true;  // released at the start of the next frame
}

void ScriptRunner::Finish(const ScriptCommand& command) {
  const bool toStdout = command.argument == "-";
  if (command.kind == ScriptCommand::Kind::Screenshot) {
    if (!screen_)
      Fail(command, "screenshots need a drawing window");
    else if (!screen_->SaveCapture(command.argument))
      Fail(command, "cannot write the screenshot " + command.argument);
    return;
  }
  std::string text = SceneDump::Build(engine_);
  if (toStdout) {
    out_ << text << '\n' << std::flush;
    return;
  }
  std::ofstream file(command.argument, std::ios::trunc);
  file << text << '\n';
  // Closing flushes, so a write that fails only then, as on a full disk, still shows in the
  // stream's state below.
  file.close();
  if (!file) Fail(command, "cannot write the dump " + command.argument);
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
  ++failures_;
  Log::Error("Script line " + std::to_string(command.line) + ": " + why);
}

void ScriptRunner::FrameEnded() {
  if (finished_) return;
  for (const ScriptCommand& command : atFrameEnd_) Finish(command);
  atFrameEnd_.clear();
  // Peeking waits here for a driver's next line, once this frame's output is out.
  const bool more = !quitting_ && (source_.Peek() != nullptr || source_.open());
  // The error is read after Peek, which may just have met it.
  if (quitting_ || !source_.error().empty()) {
    finished_ = true;
    return;
  }
  // With the last command in frame 10, the run ends no earlier than the end of frame 11, so its
  // effects get a further frame. A held click must be released first. Quitting skips both waits.
  finished_ = !more && !clickHeld_ && engine_.time().frameCount() > lastCommandFrame_;
}

}  // namespace engine
