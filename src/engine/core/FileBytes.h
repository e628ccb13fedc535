#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// The whole file in `bytes`, read in one go; false when it cannot be opened or read, or is
// empty.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

}  // namespace engine
