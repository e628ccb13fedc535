#pragma once
#include "engine/core/Math.h"

namespace engine {

class Engine;

// What the frame loop needs from the platform: events in, a drawn frame out.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void PollEvents(Engine&) {}
  virtual void Draw(Engine&) {}
  virtual Vec2 screenSize() const = 0;  // pixels
  // Whether the last Draw put a new frame on screen (false: it looked like the last one).
  virtual bool frameDrawn() const { return true; }
  // Sleeps until input arrives or `seconds` have passed.
  virtual void WaitForEvent(double) {}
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
