#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/DrawGeometry.h"
#include "engine/render/FrameAged.h"
#include "platform/desktop/SpriteCache.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;

// A label drawn in white at screen resolution; the renderer tints it. An outlined
// label has a second picture, its glyphs grown by `outlinePixels` on every side,
// drawn beneath in the outline's colour.
struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  SDL_Texture* outline = nullptr;
  int outlinePixels = 0;
  // With pixels kept (software drawing), the same glyphs in memory, so they are tinted once
  // and copied by our own blitter like any prepared picture.
  Sprite glyphs, outlineGlyphs;
};

// Label pictures, one per label, redrawn only when what they show changes
// (text, style, size, wrap width). Colour is applied when drawing, so a colour
// change costs nothing. Pictures of labels that were not drawn in a frame go.
class TextCache {
 public:
  // The fallback fonts draw the labels holding a character the first fonts lack.
  TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath,
            std::string fallbackFontPath = {}, std::string fallbackBoldFontPath = {});
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's picture at `pixelsPerUnit` for a box of `boxWidth` canvas
  // units; nullptr when it shows nothing or its font is missing.
  // A fitted one-line label keeps within `boxHeight` too, when one is given.
  const TextPicture* Get(const Text& label, float pixelsPerUnit, float boxWidth,
                         float boxHeight = 0);
  void EndFrame();
  void Clear();
  int64_t rendersDone() const { return renders_; }
  // Keeps every label's glyphs in memory too (see TextPicture).
  void setKeepPixels(bool keep) { keepPixels_ = keep; }

 private:
  using Key = LabelKey;
  struct FontSlot {
    TTF_Font* font = nullptr;
    int64_t lastFrame = 0;
  };

  enum Face { kMain, kFallback };
  TTF_Font* Font(Face face, bool bold, int pixelSize);
  // The font file's bytes, read once for every size of it; nullptr and SDL's reason when not.
  const struct FontFile* FileOf(Face face, bool bold);
  // Maps a font file read-only; false and SDL's error set to why when it cannot be.
  static bool MapFile(const std::string& path, struct FontFile& file);
  // The main face unless it is missing or lacks a character of the text.
  Face FaceFor(const Key& key);
  int FittingSize(Face face, const Key& key);
  int FittingHeight(Face face, const Key& key, int size);
  int WidestLine(TTF_Font* font, const std::string& text);
  static std::string CutToFit(TTF_Font* font, std::string_view line, int room);
  static std::string FitLines(TTF_Font* font, const std::string& text, int room);
  TextPicture Render(const Key& key);
  SDL_Texture* Draw(TTF_Font* font, const Key& key, int outline, int& width, int& height,
                    Sprite* glyphs);
  static void Free(TextPicture& picture);
  void DropFonts(bool onlyUnused);

  SDL_Renderer* renderer_;
  std::string paths_[2][2];  // [face][bold]
  std::shared_ptr<struct FontFile> files_[2][2];
  LabelPictures<TextPicture> pictures_;
  std::map<std::tuple<Face, bool, int>, FontSlot> fonts_;
  bool fontFailed_[2][2] = {{false, false}, {false, false}};
  int64_t frame_ = 1;
  int64_t renders_ = 0;
  bool keepPixels_ = false;
};

}  // namespace engine
