#include "engine/ui/Picture.h"

#include <SDL.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

std::shared_ptr<const Picture> Picture::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
  }
  return std::shared_ptr<const Picture>(new Picture(argb));
}

std::shared_ptr<const Picture> Picture::FromRgba(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = &rgba[static_cast<size_t>(y) * width * 4];
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < width; ++x, from += 4)
      to[x] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
  }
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
