/*
 * Turns script text into ScriptCommand values, a line at a time. ParseLine checks the time prefix
 * and hands what follows to ParseCommand, which leaves touches to ParseTouch. NextWord cuts words
 * off the front of a shared view, so each step sees only what the earlier ones left. The first
 * failure words a reason, and ParseFile puts the file and line number before it and stops.
 */
#include "engine/script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

// Also removes the '\r' that Windows line ends leave behind. The casts matter because isspace is
// undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string_view word = rest.substr(0, end);
  // Only the ends are trimmed, so spaces inside the remainder survive for arguments that contain
  // them. Once the text is used up, the word comes back empty, and callers test for that.
  rest = Trim(rest.substr(end));
  return word;
}

bool ParseNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars stops at the first character it cannot use, so "1.5s" would pass as 1.5 without the
  // end check. It also accepts "inf" and "nan", which isfinite refuses.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// The kind is set before the coordinates are checked, so `out` may be half filled when this
// returns false.
bool ParseTouch(std::string_view rest, ScriptCommand& out, std::string& reason) {
  std::string_view phase = NextWord(rest);
  if (phase == "down")
    out.kind = ScriptCommand::Kind::TouchDown;
  else if (phase == "move")
    out.kind = ScriptCommand::Kind::TouchMove;
  else if (phase == "up")
    out.kind = ScriptCommand::Kind::TouchUp;
  else {
    reason = "touch needs down, move or up, not " + Quoted(phase);
    return false;
  }
  std::string_view xs = NextWord(rest), ys = NextWord(rest);
  double x = 0, y = 0;
  // A missing coordinate is an empty word, so "touch down 10" fails here as well.
  if (!ParseNumber(xs, x) || !ParseNumber(ys, y)) {
    reason = "touch " + std::string(phase) + " needs X and Y as numbers";
    return false;
  }
  if (!rest.empty()) {
    reason = "unexpected " + Quoted(rest) + " after touch " + std::string(phase) + " X Y";
    return false;
  }
  out.point = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

bool ParseCommand(std::string_view name, std::string_view rest, ScriptCommand& out,
                  std::string& reason) {
  using Kind = ScriptCommand::Kind;
  if (name == "touch") return ParseTouch(rest, out, reason);
  if (name == "key") {
    // Compares the whole remainder, so extra words after "back" are refused too.
    if (rest != "back") {
      reason = "unknown key " + Quoted(rest) + " (the only key is back)";
      return false;
    }
    out.kind = Kind::KeyBack;
    return true;
  }
  if (name == "quit") {
    if (!rest.empty()) {
      reason = "unexpected " + Quoted(rest) + " after quit";
      return false;
    }
    out.kind = Kind::Quit;
    return true;
  }
  struct WithArgument {
    std::string_view name;
    Kind kind;
    const char* what;
  };
  // These commands take everything left on the line, so a path or file name with spaces needs no
  // quotes; quotes would become part of the argument.
  for (const WithArgument& c : {WithArgument{"click", Kind::Click, "a path"},
                                WithArgument{"screenshot", Kind::Screenshot, "a file"},
                                WithArgument{"dump", Kind::Dump, "a file or -"}}) {
    if (name != c.name) continue;
    if (rest.empty()) {
      reason = std::string(name) + " needs " + c.what;
      return false;
    }
    out.kind = c.kind;
    out.argument = std::string(rest);
    return true;
  }
  reason = "unknown command " + Quoted(name);
  return false;
}

}  // namespace

ScriptParser::Outcome ScriptParser::ParseLine(std::string_view text, int lineNumber,
                                              ScriptCommand& out, std::string& reason) {
  std::string_view rest = Trim(text);
  // '#' counts only at the start of a line; further on it belongs to the command's text. A skipped
  // line leaves `out` untouched.
  if (rest.empty() || rest.front() == '#') return Outcome::Skip;
  // Clears what an earlier line may have left in a reused command, such as its argument.
  out = ScriptCommand{};
  out.line = lineNumber;
  if (NextWord(rest) != "at") {
    reason = "expected \"at T COMMAND\"";
    return Outcome::Error;
  }
  std::string_view timeWord = NextWord(rest);
  if (!ParseNumber(timeWord, out.time) || out.time < 0) {
    reason = "the time " + Quoted(timeWord) + " is not a number of seconds from 0 up";
    return Outcome::Error;
  }
  std::string_view name = NextWord(rest);
  if (name.empty()) {
    reason = "no command after the time";
    return Outcome::Error;
  }
  return ParseCommand(name, rest, out, reason) ? Outcome::Command : Outcome::Error;
}

// Appends to `out` and does not clear it. On failure the commands before the bad line stay there,
// so the result must be checked before they are used.
bool ScriptParser::ParseFile(const std::filesystem::path& file, std::vector<ScriptCommand>& out,
                             std::string& error) {
  std::error_code ignored;
  std::ifstream in(file);
  // A folder opens like a file and reads as empty: it would run nothing and look fine.
  if (!in || std::filesystem::is_directory(file, ignored)) {
    error = file.string() + ": cannot read the script";
    return false;
  }
  std::string text, reason;
  for (int number = 1; std::getline(in, text); ++number) {
    ScriptCommand command;
    switch (ParseLine(text, number, command, reason)) {
      case Outcome::Skip:
        break;
      case Outcome::Command:
        out.push_back(std::move(command));
        break;
      case Outcome::Error:
        error = file.string() + ":" + std::to_string(number) + ": " + reason;
        return false;
    }
  }
  // getline ends the loop at the end of the file and on a read error alike; without this test a
  // script cut short would pass as complete.
  if (in.bad()) {
    error = file.string() + ": cannot read the script";
    return false;
  }
  return true;
}

}  // namespace engine
