#pragma once
#include "engine/core/PlatformServices.h"

namespace engine {

// The browser's services: the preference store on localStorage.
class BrowserPlatform : public PlatformServices {
 public:
  std::unique_ptr<PrefsFile> MakePrefsFile() override;
};

}  // namespace engine
