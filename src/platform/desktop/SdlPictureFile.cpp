/*
 * Wraps the caller's RGBA bytes in a temporary SDL surface and has SDL_image encode that as a JPEG
 * file.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "platform/desktop/DesktopPlatform.h"

namespace engine {

bool DesktopPlatform::WriteJpeg(const std::string& file, int width, int height,
                                const std::vector<uint8_t>& rgba, int quality, std::string& why) {
  IMG_Init(IMG_INIT_JPG);
  // The surface borrows the bytes, so rgba must hold width * height * 4.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = surface && IMG_SaveJPG(surface, file.c_str(), quality) == 0;
  if (!ok) why = SDL_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
