#include "engine/core/PlatformServices.h"

namespace engine {
namespace {
PlatformServices* installed = nullptr;
}

PlatformServices* InstalledPlatform() {
  return installed;
}

void InstallPlatform(PlatformServices* platform) {
  installed = platform;
}

}  // namespace engine
