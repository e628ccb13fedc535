/*
 * Turns SDL surfaces and raw RGBA bytes into ARGB8888 pictures, each owning the one surface behind
 * it. Both factories return nullptr instead of a picture without pixels. A picture can later drop
 * its surface with LetGo and get a new one from Restore, which builds it through the same Argb
 * copy as FromRgba; surface_ is null in between.
 */
#include "platform/desktop/SurfacePicture.h"

#include <SDL.h>

namespace engine {
namespace {

// RGBA rows as an ARGB8888 surface, the drawing format.
SDL_Surface* Argb(int width, int height, const std::vector<uint8_t>& rgba) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    // Target rows are addressed by pitch, since SDL may pad them; the source rows are tight, so
    // row 2 of a picture 10 pixels wide starts at byte 80.
    const uint8_t* from = &rgba[static_cast<size_t>(y) * width * 4];
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < width; ++x, from += 4)
      to[x] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
  }
  return surface;
}

}  // namespace

std::shared_ptr<const SurfacePicture> SurfacePicture::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The converted copy replaces the caller's surface, which is freed even when the conversion
    // failed.
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
  }
  return std::shared_ptr<const SurfacePicture>(new SurfacePicture(argb));
}

std::shared_ptr<const SurfacePicture> SurfacePicture::FromRgba(int width, int height,
                                                               const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  SDL_Surface* surface = Argb(width, height, rgba);
  return surface ? std::shared_ptr<const SurfacePicture>(new SurfacePicture(surface)) : nullptr;
}

SurfacePicture::SurfacePicture(SDL_Surface* argb) : Picture(argb->w, argb->h), surface_(argb) {}

SurfacePicture::~SurfacePicture() {
  LetGo();
}

void SurfacePicture::LetGo() const {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool SurfacePicture::Restore(const std::vector<uint8_t>& rgba) const {
  if (rgba.size() != bytes()) return false;
  SDL_Surface* surface = Argb(width(), height(), rgba);
  if (!surface) return false;
  // The new surface is made first, so a failed Restore leaves the picture as it was.
  LetGo();
  surface_ = surface;
  Renew();
  return true;
}

}  // namespace engine
