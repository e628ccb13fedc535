#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

// What the command line of `hexdots` asks for.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string renderer = "auto";  // auto, gpu or software
  bool splash = true;  // false: open the menu at once
  std::optional<std::filesystem::path> dataDir;
  std::optional<int32_t> seed;
  std::optional<engine::DateTime> clockStart;
  int64_t frames = 0;          // 0: no limit
  std::optional<bool> adFill;  // the simulated advertising network fills requests or not
  std::string script;          // empty: none; "-": standard input
  std::string webService;      // empty: the build setting
  std::string webCa;           // empty: the system's certificates only

  // false with the reason in `error` on an unknown option or a bad value.
  static bool Parse(const std::vector<std::string>& args, ProgramOptions& out, std::string& error);
  static std::string Usage();
};
