#pragma once
#include <memory>
#include <utility>

#include "platform/desktop/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Text;
}

namespace testsupport {

// Labels drawn as the desktop draws them, with the game's fonts, into memory.
class LabelDrawing {
 public:
  LabelDrawing();
  ~LabelDrawing();
  LabelDrawing(const LabelDrawing&) = delete;
  LabelDrawing& operator=(const LabelDrawing&) = delete;

  // The label's picture size in pixels at `pixelsPerUnit`; {0, 0} when it draws nothing.
  std::pair<int, int> Drawn(const engine::Text& label, float pixelsPerUnit);
  // Forgets every label's picture (the fonts stay), so the next Drawn lays it out again.
  void Forget();

 private:
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::TextCache> texts_;
};

}  // namespace testsupport
