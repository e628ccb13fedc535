#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Picture.h"

struct SDL_Surface;

namespace engine {

// The desktop's picture: ARGB8888 pixels (the drawing format) in an SDL surface, which the
// sprite made of it shares.
class SurfacePicture : public Picture {
 public:
  // Takes the surface over; nullptr when it is null or cannot be converted to ARGB8888.
  static std::shared_ptr<const SurfacePicture> FromSurface(SDL_Surface* surface);
  // RGBA rows from the top; nullptr when they do not make `width` x `height`.
  static std::shared_ptr<const SurfacePicture> FromRgba(int width, int height,
                                                        const std::vector<uint8_t>& rgba);
  // Every picture of the desktop is one of these.
  static const SurfacePicture& Of(const Picture& picture) {
    return static_cast<const SurfacePicture&>(picture);
  }
  ~SurfacePicture() override;

  // nullptr while let go.
  SDL_Surface* surface() const { return surface_; }
  bool held() const override { return surface_ != nullptr; }
  void LetGo() const override;
  bool Restore(const std::vector<uint8_t>& rgba) const override;

 private:
  explicit SurfacePicture(SDL_Surface* argb);
  mutable SDL_Surface* surface_;
};

}  // namespace engine
