#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// Pixels along the screen's edges that the game's layout keeps clear: a phone's notch, rounded
// corners and home bar, or the sides of a screen wider than the layout shown on it. Backgrounds
// still reach under them.
struct ScreenInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// What the frame loop needs from the platform: events in, a drawn frame out.
class Backend {
 public:
  using Rgba = std::array<uint8_t, 4>;

  virtual ~Backend() = default;
  virtual void PollEvents(Engine&) {}
  virtual void Draw(Engine&) {}
  virtual Vec2 screenSize() const = 0;  // pixels
  virtual ScreenInsets screenInsets() const { return {}; }
  // Whether the last Draw put a new frame on screen (false: it looked like the last one).
  virtual bool frameDrawn() const { return true; }
  // Sleeps until input arrives or `seconds` have passed.
  virtual void WaitForEvent(double) {}

  // Screenshots: keeps the next drawn frame. Backends that draw no pixels keep none.
  virtual void RequestCapture() {}
  virtual bool hasCapture() const { return false; }
  // Pixel of the kept frame, x from the left and y from the top.
  virtual Rgba CapturedRgba(int, int) const { return {0, 0, 0, 0}; }
  // Writes the kept frame as a PNG, then lets it go; false and a log line when it cannot.
  virtual bool SaveCapture(const std::filesystem::path& file);
};

// Tests: no window, no device; a fixed screen size.
class NullBackend : public Backend {
 public:
  explicit NullBackend(Vec2 size = {720, 1280}) : size_(size) {}
  Vec2 screenSize() const override { return size_; }
  void setScreenSize(Vec2 size) { size_ = size; }
  void Draw(Engine&) override { ++framesDrawn_; }
  int framesDrawn() const { return framesDrawn_; }

 private:
  Vec2 size_;
  int framesDrawn_ = 0;
};

}  // namespace engine
