#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommand.h"

namespace engine {

// Reads the commands of a scripted run, one a line; blank lines and lines
// starting with '#' are skipped.
class ScriptParser {
 public:
  enum class Outcome { Skip, Command, Error };

  // On Error, `reason` says what is wrong with the line.
  static Outcome ParseLine(std::string_view text, int lineNumber, ScriptCommand& out,
                           std::string& reason);
  // Every command of a file; false with "FILE:LINE: reason" in `error`.
  static bool ParseFile(const std::filesystem::path& file, std::vector<ScriptCommand>& out,
                        std::string& error);
};

}  // namespace engine
