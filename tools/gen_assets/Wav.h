#pragma once

#include <string>
#include <vector>

namespace gen {

// Writes 16-bit mono PCM at `rate` Hz; samples are clamped to [-1, 1]. False on failure.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace gen
