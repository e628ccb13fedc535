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

bool HasPlatform() {
  return installed != nullptr;
}

PlatformServices& InstalledPlatform() {
  if (!installed) {
    std::fputs("hexdots: no platform installed (engine::InstallPlatform)\n", stderr);
    std::abort();
  }
  return *installed;
}

}  // namespace engine
