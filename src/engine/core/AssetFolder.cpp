/*
 * Locates the assets relative to the running program, or falls back to the path fixed at build
 * time.
 */
#include "engine/core/AssetFolder.h"

#include <system_error>

#include "BuildSettings.h"

namespace engine {

std::filesystem::path AssetFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // /opt/x/bin/game leads to /opt/x/share/hexdots/assets.
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "hexdots" / "assets";
    if (std::filesystem::is_directory(installed / "sprites", error)) return installed;
  }
  return build::kAssetDir;
}

}  // namespace engine
