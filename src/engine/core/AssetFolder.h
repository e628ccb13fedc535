#pragma once
#include <filesystem>

namespace engine {

// The game's pictures and sound clips: beside an installed program in
// <prefix>/share/hexdots/assets, otherwise the build's own asset folder.
std::filesystem::path AssetFolder();

}  // namespace engine
