#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The 9-slice borders of sprites.json by picture name: {"name": {"border": [left, bottom,
// right, top]}}, in picture pixels. A missing file means no sliced picture; a broken
// entry is skipped with a log line.
std::map<std::string, std::array<float, 4>> LoadSpriteBorders(const std::filesystem::path& file);

}  // namespace engine
