#pragma once
#include "engine/core/PlatformServices.h"

namespace engine {

// The desktop's services: the SQLite preference file.
class DesktopPlatform : public PlatformServices {
 public:
  std::unique_ptr<PrefsFile> MakePrefsFile() override;
};

}  // namespace engine
