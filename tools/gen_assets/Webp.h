#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// RGBA rows (top first) as a lossless WebP at libwebp's slowest, smallest setting, every pixel
// kept as it is (also the colour under clear ones); without alpha when all are opaque. Empty
// on failure.
std::string LosslessWebp(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace gen
