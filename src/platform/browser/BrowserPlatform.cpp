#include "platform/browser/BrowserPlatform.h"

#include "platform/browser/LocalStoragePrefsFile.h"

namespace engine {

std::unique_ptr<PrefsFile> BrowserPlatform::MakePrefsFile() {
  return std::make_unique<LocalStoragePrefsFile>();
}

}  // namespace engine
