/*
 * Turns labels into textures and keeps them by label address, with a Key of all that affects the
 * picture. Get compares the Key and calls Render when it differs; Render picks a size and a font,
 * opening fonts as needed. Labels and fonts are stamped with frame_ when used, and EndFrame drops
 * by that stamp, so a frame's Get calls must come before its EndFrame.
 */
#include "engine/backend/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr size_t kKeptFonts = 24;  // sizes change with the window; keep a few

// Only the column counts: 5 % 3 = 2 is right, 7 % 3 = 1 centre.
int HorizontalPart(TextAlign a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right

int WrapAlign(int alignment) {
  switch (HorizontalPart(static_cast<TextAlign>(alignment))) {
    case 0:
      return TTF_WRAPPED_ALIGN_LEFT;
    case 2:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), boldFontPath_(std::move(boldFontPath)) {}

TextCache::~TextCache() {
  Clear();
}

void TextCache::Clear() {
  for (auto& [label, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
  entries_.clear();
  DropFonts(false);
}

void TextCache::DropFonts(bool onlyUnused) {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (onlyUnused && it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
  }
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
  // One failure rules out that weight at every size, so the error is logged once. Clear does not
  // reset this.
  if (fontFailed_[bold]) return nullptr;
  auto& slot = fonts_[{bold, pixelSize}];
  slot.lastFrame = frame_;
  if (slot.font) return slot.font;
  const std::string& path = bold ? boldFontPath_ : fontPath_;
  slot.font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!slot.font) {
    // Indexing made an empty slot above; it must go, as DropFonts closes the font of each slot it
    // drops.
    fonts_.erase({bold, pixelSize});
    Log::Error("Text: cannot open the font " + path + ": " + TTF_GetError());
    fontFailed_[bold] = true;
    return nullptr;
  }
  return slot.font;
}

int TextCache::WidestLine(TTF_Font* font, const std::string& text) {
  int widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int w = 0, h = 0;
    std::string line = text.substr(start, end - start);
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    // On the last line end is text.size(), so this steps past it and ends the loop.
    start = end + 1;
  }
  return widest;
}

// The largest size, not above the label's own, at which every line fits the box.
int TextCache::FittingSize(const Key& key) {
  int size = key.pixelSize;
  for (int tries = 0; tries < 8 && size > 1; ++tries) {
    TTF_Font* font = Font(key.bold, size);
    if (!font) return size;
    int width = WidestLine(font, key.text);
    if (width <= key.boxWidth) break;
    // Width grows roughly with size: at size 40, a 300 pixel line in a 200 pixel box gives
    // floor(26.67) = 26. Taking at least one off each time keeps rounding from stalling the
    // search. The width exceeds the box here, so it is not zero.
    int smaller = static_cast<int>(std::floor(size * static_cast<float>(key.boxWidth) / width));
    size = std::max(1, std::min(size - 1, smaller));
  }
  return size;
}

TextPicture TextCache::Render(const Key& key) {
  int size = key.bestFit && key.boxWidth > 0 ? FittingSize(key) : key.pixelSize;
  TTF_Font* font = Font(key.bold, size);
  if (!font) return {};
  // Words wrap at the box's edge; fitted text and single words keep to their lines.
  bool wraps = !key.bestFit && key.text.find(' ') != std::string::npos;
  // Fonts are shared between labels and the alignment is stored in the font, so it is set before
  // each drawing.
  TTF_SetFontWrappedAlign(font, WrapAlign(key.alignment));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, key.text.c_str(), {255, 255, 255, 255}, wraps ? static_cast<Uint32>(key.boxWidth) : 0);
  ++renders_;
  if (!surface) {
    Log::Error("Text: cannot draw \"" + key.text + "\": " + TTF_GetError());
    return {};
  }
  TextPicture picture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!picture.texture) return {};
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  return picture;
}

const TextPicture* TextCache::Get(const Text& label, float pixelsPerUnit, float boxWidth) {
  if (label.text.empty()) return nullptr;
  // Sizes are rounded to whole pixels first, so a tiny change of scale that rounds to the same
  // numbers keeps the picture.
  Key key{label.text,
          label.bold,
          label.bestFit,
          std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit))),
          std::max(0, static_cast<int>(std::lround(boxWidth * pixelsPerUnit))),
          static_cast<int>(label.alignment)};
  Entry& entry = entries_[&label];
  entry.lastFrame = frame_;
  if (!entry.rendered || !(entry.key == key)) {
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entry.key = std::move(key);
    // Reads entry.key, since the local key has just been moved from.
    entry.picture = Render(entry.key);
    entry.rendered = true;  // a failed picture is not retried until the label changes
  }
  // Map entries stay in place when others are added, so the pointer holds until this label is
  // redrawn or dropped.
  return entry.picture.texture ? &entry.picture : nullptr;
}

void TextCache::EndFrame() {
  std::erase_if(entries_, [&](auto& item) {
    if (item.second.lastFrame == frame_) return false;
    SDL_DestroyTexture(item.second.picture.texture);
    return true;
  });
  // Runs before frame_ advances, so fonts used in this frame stay, even if they alone exceed the
  // limit.
  if (fonts_.size() > kKeptFonts) DropFonts(true);
  ++frame_;
}

}  // namespace engine
