#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows from the top) as a JPEG of this quality (1 to 100);
// false with the reason in `why` when it cannot.
bool WriteJpeg(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
               int quality, std::string& why);

}  // namespace engine
