#pragma once
#include <memory>

namespace engine {

class PrefsFile;

// What the engine asks of the platform it runs on, beyond the frame loop's Backend: each
// folder of src/platform implements it once, and the program installs that one at start.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // The preference store's file half; nullptr keeps the store in memory.
  virtual std::unique_ptr<PrefsFile> MakePrefsFile() = 0;
};

// The installed platform, or nullptr before the program installs one (engine-only tests).
PlatformServices* InstalledPlatform();
// Installs the platform for the rest of the process; it must outlive every use.
void InstallPlatform(PlatformServices* platform);

}  // namespace engine
