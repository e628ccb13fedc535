#pragma once
#include <memory>

#include "engine/ui/Picture.h"

struct SDL_Surface;

namespace engine {

// The desktop's picture: 32-bit RGBA pixels in an SDL surface.
class SurfacePicture : public Picture {
 public:
  // Takes the surface over; nullptr when it is null or cannot be converted to RGBA.
  static std::shared_ptr<const SurfacePicture> FromSurface(SDL_Surface* surface);
  // Every picture of the desktop is one of these.
  static const SurfacePicture& Of(const Picture& picture) {
    return static_cast<const SurfacePicture&>(picture);
  }
  ~SurfacePicture() override;

  SDL_Surface* surface() const { return surface_; }

 private:
  explicit SurfacePicture(SDL_Surface* rgba);
  SDL_Surface* surface_;
};

}  // namespace engine
