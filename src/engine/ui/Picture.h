#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

// A picture made at run time (a downloaded icon), held as 32-bit RGBA pixels.
// Images share it; the renderer makes its texture on first use.
class Picture {
 public:
  // Takes the surface over; nullptr when it is null or cannot be converted to RGBA.
  static std::shared_ptr<const Picture> FromSurface(SDL_Surface* surface);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const;
  int height() const;
  SDL_Surface* surface() const { return surface_; }
  // Unique for the life of the process: textures are cached by it.
  uint64_t id() const { return id_; }

 private:
  explicit Picture(SDL_Surface* rgba);
  SDL_Surface* surface_;
  uint64_t id_;
};

}  // namespace engine
