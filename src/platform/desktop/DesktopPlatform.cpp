/*
 * Builds a separate SQLite preferences object on each call, owned by the caller.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/SqlitePrefsFile.h"

namespace engine {

std::unique_ptr<PrefsFile> DesktopPlatform::MakePrefsFile() {
  return std::make_unique<SqlitePrefsFile>();
}

}  // namespace engine
