#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One-line information and error messages. Lines go to stderr and are kept
// (the most recent ones) so tests can read what the game reported.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(std::string_view text);
  static void Error(std::string_view text);

  static const std::vector<Line>& Lines();
  static void Clear();
  // Number of kept lines that contain `fragment`.
  static int Count(std::string_view fragment);
  static bool Contains(std::string_view fragment) { return Count(fragment) > 0; }
  // Tests and the headless runner silence stderr echo.
  static void SetEcho(bool echo);
};

}  // namespace engine
