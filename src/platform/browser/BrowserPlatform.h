#pragma once
#include "engine/core/PlatformServices.h"

namespace engine {

// The browser's services: the preference store on localStorage; the Vibration API, the Screen
// Wake Lock and a live region for screen readers, through the page.
class BrowserPlatform : public PlatformServices {
 public:
  std::unique_ptr<PrefsFile> MakePrefsFile() override;
  bool canVibrate() const override;
  void Vibrate(int milliseconds) override;
  void KeepScreenOn(bool on) override;
  void Announce(const std::string& text) override;
};

}  // namespace engine
