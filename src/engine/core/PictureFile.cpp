/*
 * Hands JPEG writing to the installed platform; with none installed the process aborts instead of
 * returning false.
 */
#include "engine/core/PictureFile.h"

#include "engine/core/PlatformServices.h"

namespace engine {

bool WriteJpeg(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
               int quality, std::string& why) {
  return RequiredPlatform().WriteJpeg(file, width, height, rgba, quality, why);
}

}  // namespace engine
