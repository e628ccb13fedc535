#pragma once

#include <string>

namespace gen {

// Writes every sound clip as <dir>/<name>.wav. False if any write failed.
bool WriteSounds(const std::string& dir);

}  // namespace gen
