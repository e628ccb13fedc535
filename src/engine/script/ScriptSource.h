#pragma once
#include <deque>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommand.h"

namespace engine {

// The commands of a scripted run: a file read and checked in full before the
// run starts, a stream read line by line as the run reaches it, so that a
// driver program can answer what it sees, or lines handed in as they come
// (the browser's page), which never run out.
class ScriptSource {
 public:
  explicit ScriptSource(std::vector<ScriptCommand> commands);
  ScriptSource(std::istream& stream, std::string name);
  // Handed lines only.
  ScriptSource() : open_(true) {}

  // Adds a handed line; false with the reason when it is not a command.
  bool Feed(std::string_view text, std::string& reason);
  // More lines may still be handed in.
  bool open() const { return open_; }

  // The next command, reading (and waiting for) the stream when needed;
  // nullptr at the end, or once a streamed line is bad.
  const ScriptCommand* Peek();
  // The next command if it has already been read; never waits.
  const ScriptCommand* PeekRead() const { return pending_.empty() ? nullptr : &pending_.front(); }
  void Pop();
  // "NAME:LINE: reason" once a streamed line was bad.
  const std::string& error() const { return error_; }

 private:
  void ReadLine();

  std::deque<ScriptCommand> pending_;
  std::istream* stream_ = nullptr;
  std::string name_;
  std::string error_;
  int lineNumber_ = 0;
  bool open_ = false;
};

}  // namespace engine
