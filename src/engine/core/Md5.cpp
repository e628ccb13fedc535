/*
 * Hands the digest to the installed platform, which must be there already.
 */
#include "engine/core/Md5.h"

#include "engine/core/PlatformServices.h"

namespace engine {

std::string Md5(std::string_view text) {
  return RequiredPlatform().Md5(text);
}

}  // namespace engine
