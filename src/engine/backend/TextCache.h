#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;

// A label drawn in white at screen resolution; the renderer tints it.
struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

// Label pictures, one per label, redrawn only when what they show changes
// (text, style, size, wrap width). Colour is applied when drawing, so a colour
// change costs nothing. Pictures of labels that were not drawn in a frame go.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's picture at `pixelsPerUnit` for a box of `boxWidth` canvas
  // units; nullptr when it shows nothing or its font is missing.
  const TextPicture* Get(const Text& label, float pixelsPerUnit, float boxWidth);
  void EndFrame();
  void Clear();
  int64_t rendersDone() const { return renders_; }

 private:
  struct Key {
    std::string text;
    bool bold = false;
    bool bestFit = false;
    int pixelSize = 0;
    int boxWidth = 0;  // pixels
    int alignment = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    TextPicture picture;
    int64_t lastFrame = 0;
    bool rendered = false;
  };
  struct FontSlot {
    TTF_Font* font = nullptr;
    int64_t lastFrame = 0;
  };

  TTF_Font* Font(bool bold, int pixelSize);
  int FittingSize(const Key& key);
  int WidestLine(TTF_Font* font, const std::string& text);
  TextPicture Render(const Key& key);
  void DropFonts(bool onlyUnused);

  SDL_Renderer* renderer_;
  std::string fontPath_, boldFontPath_;
  std::unordered_map<const Text*, Entry> entries_;
  std::map<std::pair<bool, int>, FontSlot> fonts_;
  bool fontFailed_[2] = {false, false};
  int64_t frame_ = 1;
  int64_t renders_ = 0;
};

}  // namespace engine
