/*
 * Measures labels without a window: a software renderer over a tiny in-memory surface feeds the
 * desktop's text cache, and only the size of the picture the cache returns is read, so 8 x 8
 * pixels are enough.
 */
#include "support/LabelDrawing.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "BuildSettings.h"
#include "engine/ui/Text.h"

namespace testsupport {

LabelDrawing::LabelDrawing() {
  TTF_Init();
  target_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  texts_ =
      std::make_unique<engine::TextCache>(renderer_, build::kFontPath, build::kFontBoldPath,
                                          build::kFallbackFontPath, build::kFallbackFontBoldPath);
}

LabelDrawing::~LabelDrawing() {
  // Teardown runs against construction: the cache goes while its renderer and SDL_ttf still live,
  // and the renderer before the surface it draws into.
  texts_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(target_);
  TTF_Quit();
}

std::pair<int, int> LabelDrawing::Drawn(const engine::Text& label, float pixelsPerUnit) {
  const engine::TextPicture* p =
      texts_->Get(label, pixelsPerUnit, label.rect().rect().size().x, label.rect().rect().size().y);
  return p ? std::pair{p->width, p->height} : std::pair{0, 0};
}

void LabelDrawing::Forget() {
  texts_->EndFrame();  // the labels drawn go at the end of the next frame they are not drawn in
  texts_->EndFrame();
}

}  // namespace testsupport
