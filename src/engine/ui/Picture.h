#pragma once
#include <cstdint>

namespace engine {

// A picture made at run time (a downloaded icon). Images share it; the renderer makes its
// texture on first use. Each platform keeps the pixels its own way (an SDL surface on the
// desktop, RGBA rows in the browser) in a class of its own made from this one.
class Picture {
 public:
  virtual ~Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Unique for the life of the process: textures are cached by it.
  uint64_t id() const { return id_; }

 protected:
  Picture(int width, int height);

 private:
  int width_, height_;
  uint64_t id_;
};

}  // namespace engine
