// The command line and the clock text of --clock: a parse either succeeds or
// says why not, and a clock it accepts prints back as the same text.
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramOptions.h"
#include "engine/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  engine::DateTime when;
  if (engine::DateTime::ParseIso(input, when) && when.Iso() != input) __builtin_trap();

  std::vector<std::string> args;
  size_t start = 0;
  for (size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1)
    args.push_back(input.substr(start, end - start));
  args.push_back(input.substr(start));
  ProgramOptions options;
  std::string error;
  if (!ProgramOptions::Parse(args, options, error) && error.empty()) __builtin_trap();
  return 0;
}
