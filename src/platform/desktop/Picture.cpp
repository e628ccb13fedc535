/*
 * Wraps an SDL surface as a shared, read-only RGBA32 picture with an id of its own, drawn from an
 * atomic counter.
 */
#include "engine/ui/Picture.h"

#include <SDL.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

// Takes over the surface in every case: it is kept, or freed once converted, even when the
// conversion fails.
std::shared_ptr<const Picture> Picture::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
  }
  return std::shared_ptr<const Picture>(new Picture(rgba));
}

Picture::Picture(SDL_Surface* rgba) : surface_(rgba), id_(nextId++) {}

Picture::~Picture() {
  SDL_FreeSurface(surface_);
}

int Picture::width() const {
  return surface_->w;
}
int Picture::height() const {
  return surface_->h;
}

}  // namespace engine
