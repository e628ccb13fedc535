// Test programs run on the desktop's platform, as the program does: installed before main.
#include "platform/desktop/DesktopPlatform.h"

namespace {
engine::DesktopPlatform desktop;
const bool installed = (engine::InstallPlatform(&desktop), true);
}  // namespace
