/*
 * The fallback for backends that keep no frame: it logs and reports failure.
 */
#include "engine/core/Backend.h"

#include "engine/core/Log.h"

namespace engine {

bool Backend::SaveCapture(const std::filesystem::path& file) {
  Log::Error("Screenshot: no frame was kept for " + file.string());
  return false;
}

}  // namespace engine
