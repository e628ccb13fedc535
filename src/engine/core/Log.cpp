/*
 * Turns each message into a single line, echoes it to stderr if that is on, and keeps it for Count
 * and Lines to read. The list and the echo flag are function-local statics, created on first use.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kKeptLines = 2000;
std::vector<Log::Line>& lines() {
  static std::vector<Log::Line> kept;
  return kept;
}
bool& echo() {
  static bool on = true;
  return on;
}

void Write(Log::Level level, std::string_view text) {
  auto& kept = lines();
  // At 2000 lines the oldest 1000 go together, so the costly shift is not paid on each message.
  if (kept.size() >= kKeptLines) kept.erase(kept.begin(), kept.begin() + kKeptLines / 2);
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';  // one event, one line
  if (echo())
    std::fprintf(stderr, "%s %s\n", level == Log::Level::Error ? "[E]" : "[I]", line.c_str());
  kept.push_back({level, std::move(line)});
}
}  // namespace

void Log::Info(std::string_view text) {
  Write(Level::Info, text);
}
void Log::Error(std::string_view text) {
  Write(Level::Error, text);
}
const std::vector<Log::Line>& Log::Lines() {
  return lines();
}
void Log::Clear() {
  lines().clear();
}
void Log::SetEcho(bool on) {
  echo() = on;
}

int Log::Count(std::string_view fragment) {
  int n = 0;
  for (const auto& l : lines())
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
