#include "platform/desktop/SurfacePicture.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<const SurfacePicture> SurfacePicture::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
  }
  return std::shared_ptr<const SurfacePicture>(new SurfacePicture(rgba));
}

SurfacePicture::SurfacePicture(SDL_Surface* rgba) : Picture(rgba->w, rgba->h), surface_(rgba) {}

SurfacePicture::~SurfacePicture() {
  SDL_FreeSurface(surface_);
}

}  // namespace engine
