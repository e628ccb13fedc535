#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One line of a scripted run: `at T COMMAND ...`.
struct ScriptCommand {
  enum class Kind { TouchDown, TouchMove, TouchUp, KeyBack, Click, Screenshot, Dump, Quit };
  Kind kind = Kind::Quit;
  double time = 0;       // seconds since the start of the run
  Vec2 point;            // touches: canvas units from the bottom-left corner
  std::string argument;  // click: a path suffix; screenshot, dump: a file ("-": standard output)
  int line = 0;
};

}  // namespace engine
