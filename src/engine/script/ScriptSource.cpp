/*
 * Hands out script commands from one queue, whether they were given parsed, are read from a stream
 * or are fed in as lines. Peek turns to the stream only when the queue is empty, and Pop drops the
 * command Peek showed.
 */
#include "engine/script/ScriptSource.h"

#include "engine/script/ScriptParser.h"

namespace engine {

ScriptSource::ScriptSource(std::vector<ScriptCommand> commands)
    : pending_(commands.begin(), commands.end()) {}

ScriptSource::ScriptSource(std::istream& stream, std::string name)
    : stream_(&stream), name_(std::move(name)) {}

void ScriptSource::ReadLine() {
  std::string text, reason;
  // Skipped lines loop on to the next one; a command, the stream's end or an error stops the loop,
  // and a set error_ keeps the stream from being read again.
  while (pending_.empty() && stream_ && error_.empty()) {
    if (!std::getline(*stream_, text)) {
      stream_ = nullptr;
      return;
    }
    ScriptCommand command;
    switch (ScriptParser::ParseLine(text, ++lineNumber_, command, reason)) {
      case ScriptParser::Outcome::Skip:
        break;
      case ScriptParser::Outcome::Command:
        pending_.push_back(std::move(command));
        break;
      case ScriptParser::Outcome::Error:
        error_ = name_ + ":" + std::to_string(lineNumber_) + ": " + reason;
        break;
    }
  }
}

bool ScriptSource::Feed(std::string_view text, std::string& reason) {
  ScriptCommand command;
  switch (ScriptParser::ParseLine(text, ++lineNumber_, command, reason)) {
    case ScriptParser::Outcome::Command:
      pending_.push_back(std::move(command));
      return true;
    case ScriptParser::Outcome::Skip:
      return true;
    case ScriptParser::Outcome::Error:
      return false;
  }
  return false;
}

const ScriptCommand* ScriptSource::Peek() {
  if (pending_.empty()) ReadLine();
  // Points into the queue: good until Pop, since push_back on a deque leaves its elements in
  // place.
  return pending_.empty() ? nullptr : &pending_.front();
}

void ScriptSource::Pop() {
  if (!pending_.empty()) pending_.pop_front();
}

}  // namespace engine
