#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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
  size_t bytes() const { return static_cast<size_t>(width_) * height_ * 4; }
  // Unique for the life of the process, and new each time its pixels are made again:
  // textures are cached by it.
  uint64_t id() const { return id_; }

  // Drawing it says so, and learns whether its pixels are held: a downloaded picture let go
  // to keep within the budget of downloaded pictures (PictureBudget) is drawn as its image's
  // own sprite until its pixels are made again. Main thread only, as drawing is.
  bool Show() const {
    shown_ = ++shownClock_;
    return held();
  }
  uint64_t lastShown() const { return shown_; }
  static uint64_t ShownClock() { return shownClock_; }
  virtual bool held() const = 0;
  // The budget's: lets the pixels go; takes them again as RGBA rows of its own size.
  virtual void LetGo() const = 0;
  virtual bool Restore(const std::vector<uint8_t>& rgba) const = 0;

 protected:
  Picture(int width, int height);
  void Renew() const;  // a new id, for pixels made again

 private:
  int width_, height_;
  mutable uint64_t id_;
  mutable uint64_t shown_ = 0;
  static inline uint64_t shownClock_ = 0;
};

}  // namespace engine
