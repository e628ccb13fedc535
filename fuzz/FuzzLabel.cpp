// Outside text on a label, as a feed record sets it and the desktop draws it: whatever the
// text, what the label keeps fits its room, and its picture stays inside its rectangle.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"
#include "platform/desktop/TextCache.h"

namespace {

struct Drawing {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  engine::TextCache texts{renderer, build::kFontPath, build::kFontBoldPath,
                          build::kFallbackFontPath, build::kFallbackFontBoldPath};
};

Drawing& Shared() {
  static Drawing* drawing = [] {
    engine::Log::SetEcho(false);
    TTF_Init();
    return new Drawing;
  }();
  return *drawing;
}

size_t Characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Drawing& drawing = Shared();
  // The card's label of the exit prompt: 220 x 44 units, type of 30, fitted.
  auto object = engine::SceneObject::Create("label");
  object->rect().SetSize({220, 44});
  engine::Text& label = object->AddComponent<engine::Text>();
  label.fontSize = 30;
  label.bestFit = true;
  label.bold = size > 0 && data[0] & 1;
  engine::OutsideText::Set(label, std::string(reinterpret_cast<const char*>(data), size),
                           "Fuzz: a name");
  engine::Log::Clear();
  const size_t room = engine::OutsideText::Room(label);
  // Marks do not count as characters, so a kept text may have up to this many code points.
  if (Characters(label.text) > room * (1 + engine::OutsideText::kMarksPerCharacter))
    __builtin_trap();
  const engine::TextPicture* picture = drawing.texts.Get(label, 1, 220);
  if (picture && picture->width > 220) __builtin_trap();
  drawing.texts.EndFrame();
  return 0;
}
