#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Samples in [-1, 1] (clamped) as 16-bit PCM, rounded to the nearest step.
std::vector<int16_t> Pcm16(const std::vector<float>& samples);
// Writes 16-bit mono PCM at `rate` Hz. False on failure.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate);

}  // namespace gen
