#pragma once
#include <deque>
#include <istream>
#include <string>
#include <vector>

#include "engine/backend/ScriptCommand.h"

namespace engine {

// The commands of a scripted run: a file read and checked in full before the
// run starts, or a stream read line by line as the run reaches it, so that a
// driver program can answer what it sees.
class ScriptSource {
 public:
  explicit ScriptSource(std::vector<ScriptCommand> commands);
  ScriptSource(std::istream& stream, std::string name);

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
};

}  // namespace engine
