#pragma once

#include <string>

namespace gen {

// Writes every sound clip as <dir>/<name>.mp3, the game's, and as synthesised, before
// compression, as <wavDir>/<name>.wav, which tests compare them with. False if any write failed.
bool WriteSounds(const std::string& dir, const std::string& wavDir);

}  // namespace gen
