/*
 * Keeps a plain pointer to the platform, without owning it. Installing again replaces the pointer
 * and deletes nothing.
 */
#include "engine/core/PlatformServices.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
PlatformServices* installed = nullptr;
}

void InstallPlatform(PlatformServices* platform) {
  installed = platform;
}

PlatformServices* InstalledPlatform() {
  return installed;
}

PlatformServices& RequiredPlatform() {
  // Checked in every build, unlike an assert.
  if (!installed) {
    std::fputs("hexdots: no platform installed (engine::InstallPlatform)\n", stderr);
    std::abort();
  }
  return *installed;
}

}  // namespace engine
