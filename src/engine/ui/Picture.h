#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine {

// A picture made at run time (a downloaded icon), held in the drawing format
// (ARGB8888 on the desktop, RGBA rows in the browser). Images share it; the
// renderer draws from its pixels and makes its texture on first use.
class Picture {
 public:
  // RGBA rows from the top; nullptr when the size does not match the pixels.
  static std::shared_ptr<const Picture> FromRgba(int width, int height, std::vector<uint8_t> rgba);
#ifdef __EMSCRIPTEN__
  const std::vector<uint8_t>& rgba() const {
    return rgba_;
  }
#else
  // Takes the surface over; nullptr when it is null or cannot be converted to ARGB8888.
  static std::shared_ptr<const Picture> FromSurface(SDL_Surface* surface);
  SDL_Surface* surface() const {
    return surface_;
  }
#endif
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const;
  int height() const;
  // Unique for the life of the process: textures are cached by it.
  uint64_t id() const {
    return id_;
  }

 private:
#ifdef __EMSCRIPTEN__
  Picture(int width, int height, std::vector<uint8_t> rgba);
  int width_, height_;
  std::vector<uint8_t> rgba_;
#else
  explicit Picture(SDL_Surface* rgba);
  SDL_Surface* surface_;
#endif
  uint64_t id_;
};

}  // namespace engine
