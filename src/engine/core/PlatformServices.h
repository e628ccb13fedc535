#pragma once
#include <memory>
#include <string>

namespace engine {

class PrefsFile;

// What the engine asks of the platform it runs on, beyond the frame loop's Backend: each
// folder of src/platform implements it once, and the program installs that one at start.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // The preference store's file half; nullptr keeps the store in memory.
  virtual std::unique_ptr<PrefsFile> MakePrefsFile() = 0;

  // A phone's cues. Platforms without them (the desktop) keep these as they are: nothing.
  virtual bool canVibrate() const { return false; }
  virtual void Vibrate(int /*milliseconds*/) {}
  // While on, the screen neither dims nor locks; the platform lets go while the game is hidden.
  virtual void KeepScreenOn(bool /*on*/) {}
  // A line for a screen reader to read out, with what is on screen.
  virtual void Announce(const std::string& /*text*/) {}
};

// The installed platform, or nullptr before the program installs one (engine-only tests).
PlatformServices* InstalledPlatform();
// Installs the platform for the rest of the process; it must outlive every use.
void InstallPlatform(PlatformServices* platform);

}  // namespace engine
