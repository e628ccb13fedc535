#include "engine/ui/Picture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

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

std::shared_ptr<const Picture> Picture::FromRgba(int width, int height,
                                                 std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                &rgba[static_cast<size_t>(y) * width * 4], static_cast<size_t>(width) * 4);
  return std::shared_ptr<const Picture>(new Picture(surface));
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
