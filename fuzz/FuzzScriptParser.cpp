// Every line of a scripted run, as --script reads it.
#include <cstdint>
#include <string_view>

#include "engine/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lineNumber = 1;
  while (!text.empty()) {
    // Without a newline left, end is npos, so substr hands over the whole rest as the last line.
    // "a\n\nb" gives "a", an empty line and "b", numbered 1 to 3.
    const size_t end = text.find('\n');
    engine::ScriptCommand command;
    std::string reason;
    const auto outcome =
        engine::ScriptParser::ParseLine(text.substr(0, end), lineNumber++, command, reason);
    if (outcome == engine::ScriptParser::Outcome::Error && reason.empty()) __builtin_trap();
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
