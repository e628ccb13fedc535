/*
 * Draws labels into textures with SDL_ttf and keeps them while they stay in use. Get asks
 * pictures_ for the label's picture, and one that has to be made goes through Render: choose a
 * face, find a size, cut what is still too wide, then draw the glyphs and the outline. Opened
 * fonts are kept by face, weight and size, and read their glyphs from font files mapped once per
 * face and weight. EndFrame has to be called once a frame, since it ages both pictures and fonts.
 */
#include "platform/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr size_t kKeptFonts = 24;  // sizes change with the window; keep a few
constexpr std::string_view kEllipsis = "\u2026";

int HorizontalPart(TextAlign a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right

// The text's characters; a broken sequence reads as U+FFFD.
std::u32string Utf32(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. The
    // bytes C3 A9 give 3, then 3 << 6 | 0x29, which is U+00E9.
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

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

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath,
                     std::string fallbackFontPath, std::string fallbackBoldFontPath)
    : renderer_(renderer),
      paths_{{std::move(fontPath), std::move(boldFontPath)},
             {std::move(fallbackFontPath), std::move(fallbackBoldFontPath)}} {}

// This body runs before files_ is destroyed, so the fonts close while the mapped bytes they read
// from still exist.
TextCache::~TextCache() {
  Clear();
}

// File mappings and failure marks outlive this, so a later label opens its font from the bytes
// already mapped, and a font that failed is not tried again.
void TextCache::Clear() {
  pictures_.Clear(Free);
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

// A font file mapped into memory: FreeType reads glyphs from it without a system call each,
// and only the pages of the glyphs it reads take memory (a fallback face is mostly unread).
struct FontFile {
  void* bytes = nullptr;
  size_t size = 0;
  ~FontFile() {
    if (bytes) munmap(bytes, size);
  }
};

const FontFile* TextCache::FileOf(Face face, bool bold) {
  auto& file = files_[face][bold];
  // A failed mapping is kept as well, with null bytes, so the path is opened once whatever comes
  // of it.
  if (!file) {
    file = std::make_shared<FontFile>();
    MapFile(paths_[face][bold], *file);
  }
  return file->bytes ? file.get() : nullptr;
}

bool TextCache::MapFile(const std::string& path, FontFile& file) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  bool ok = fd >= 0 && fstat(fd, &info) == 0;
  if (ok && info.st_size <= 0) {
    SDL_SetError("the file is empty");
    ok = false;
  } else if (!ok) {
    SDL_SetError("%s", std::strerror(errno));
  }
  if (ok) {
    void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ok = mapped != MAP_FAILED;
    if (ok) {
      file.bytes = mapped;
      file.size = static_cast<size_t>(info.st_size);
    } else {
      SDL_SetError("%s", std::strerror(errno));
    }
  }
  if (fd >= 0) close(fd);
  return ok;
}

TTF_Font* TextCache::Font(Face face, bool bold, int pixelSize) {
  const std::string& path = paths_[face][bold];
  if (fontFailed_[face][bold] || path.empty()) return nullptr;
  // The slot is made before the font opens and is stamped with this frame, which is what keeps it
  // from DropFonts(true). A failed open erases it again, so fonts_ is not left with a null font.
  auto& slot = fonts_[{face, bold, pixelSize}];
  slot.lastFrame = frame_;
  if (slot.font) return slot.font;
  const FontFile* file = FileOf(face, bold);
  SDL_RWops* in = file ? SDL_RWFromConstMem(file->bytes, static_cast<int>(file->size)) : nullptr;
  slot.font = in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr;
  if (!slot.font) {
    fonts_.erase({face, bold, pixelSize});
    // TTF_GetError reads SDL's shared error, so a reason set by MapFile shows up here too. The
    // failure mark covers all sizes of this face and weight, so the message is logged once.
    Log::Error("Text: cannot open the font " + path + ": " + TTF_GetError());
    fontFailed_[face][bold] = true;
    return nullptr;
  }
  return slot.font;
}

TextCache::Face TextCache::FaceFor(const Key& key) {
  TTF_Font* main = Font(kMain, key.bold, key.pixelSize);
  if (!main) return kFallback;
  if (!Font(kFallback, key.bold, key.pixelSize)) return kMain;
  const std::u32string codes = Utf32(key.text);
  // One missing character moves the whole label to the fallback face, so a label does not mix
  // faces. Codes below 0x20, such as the line break, are not looked up.
  for (char32_t c : codes)
    if (c >= 0x20 && !TTF_GlyphIsProvided32(main, c)) return kFallback;
  return kMain;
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
    start = end + 1;
  }
  return widest;
}

// The largest size, not above the label's own, at which every line fits the box.
int TextCache::FittingSize(Face face, const Key& key) {
  int size = key.pixelSize;
  // The outline grows the glyphs on both sides: a 200 pixel box with a 3 pixel outline leaves 194.
  // The floor of 1 keeps the scaling below positive.
  const int room = std::max(1, key.boxWidth - 2 * key.outlinePixels);
  for (int tries = 0; tries < 8 && size > 1; ++tries) {
    TTF_Font* font = Font(face, key.bold, size);
    if (!font) return size;
    int width = WidestLine(font, key.text);
    if (width <= room) break;
    // Width goes roughly with size: 160 pixels at size 40 in a room of 100 suggests 25. Rounded
    // glyph widths can leave that slightly too wide, and size - 1 makes sure the next try is
    // smaller.
    int smaller = static_cast<int>(std::floor(size * static_cast<float>(room) / width));
    size = std::max(1, std::min(size - 1, smaller));
  }
  return size;
}

// Marks stacked on a character reach above the font's lines: a fitted one-line label whose
// glyphs are taller than its box is made smaller until they are not.
int TextCache::FittingHeight(Face face, const Key& key, int size) {
  if (key.text.find('\n') != std::string::npos) return size;
  for (int tries = 0; tries < 4 && size > 1; ++tries) {
    TTF_Font* font = Font(face, key.bold, size);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) return size;
    // Text no taller than the font's own line is left alone, even in a lower box. Otherwise the
    // size is scaled: 60 pixels high at size 30 in a box of 40 gives 20.
    if (h <= TTF_FontHeight(font) || h <= key.boxHeight) break;
    size = std::max(1, std::min(size - 1, size * key.boxHeight / h));
  }
  return size;
}

SDL_Texture* TextCache::Draw(TTF_Font* font, const Key& key, int outline, int& width, int& height,
                             Sprite* glyphs) {
  // Words wrap at the box's edge; fitted text and single words keep to their lines.
  bool wraps = !key.bestFit && key.text.find(' ') != std::string::npos;
  TTF_SetFontWrappedAlign(font, WrapAlign(key.alignment));
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, key.text.c_str(), {255, 255, 255, 255}, wraps ? static_cast<Uint32>(key.boxWidth) : 0);
  // The font is shared with measuring and with other labels, and an outline left on it would widen
  // what they get.
  TTF_SetFontOutline(font, 0);
  ++renders_;
  if (!surface) {
    Log::Error("Text: cannot draw \"" + key.text + "\": " + TTF_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  width = surface->w;
  height = surface->h;
  // Pixels are kept only beside a texture, so the early return below leaves no surface behind. The
  // render count serves as the serial, so no two drawings share one.
  if (keepPixels_ && texture) {
    glyphs->pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    glyphs->serial = static_cast<uint64_t>(renders_);
    glyphs->prepared = true;  // prepared once drawn in two frames: a count-up changes every frame
    glyphs->width = width;
    glyphs->height = height;
  }
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The start of `line` that fits `room` pixels with an ellipsis after it, found in as many
// measures as the line's length has binary digits.
std::string TextCache::CutToFit(TTF_Font* font, std::string_view line, int room) {
  std::vector<size_t> cuts;  // where a character starts
  for (size_t at = 1; at < line.size(); ++at)
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) cuts.push_back(at);
  // Both bounds count characters kept, and cuts[n - 1] is the byte where the first n end, so a cut
  // does not split a UTF-8 sequence.
  size_t fits = 0, tooWide = cuts.size();
  while (fits < tooWide) {
    // Rounding up makes fits = middle an advance; rounded down, 0 and 1 would give 0 forever. With
    // 8 cuts the first try is 4, then 6 if that fits or 2 if not.
    const size_t middle = (fits + tooWide + 1) / 2;
    const std::string tried =
        std::string(line.substr(0, cuts[middle - 1])) + std::string(kEllipsis);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, tried.c_str(), &w, &h) == 0 && w <= room)
      fits = middle;
    else
      tooWide = middle - 1;
  }
  return fits == 0 ? std::string(kEllipsis)
                   : std::string(line.substr(0, cuts[fits - 1])) + std::string(kEllipsis);
}

// Each line wider than the room even at the smallest size loses its end: a label never
// draws outside its rectangle.
std::string TextCache::FitLines(TTF_Font* font, const std::string& text, int room) {
  std::string fitted;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    int w = 0, h = 0;
    const bool fits = line.empty() || (TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w <= room);
    fitted += fits ? line : CutToFit(font, line, room);
    if (end < text.size()) fitted += '\n';
    start = end + 1;
  }
  return fitted;
}

TextPicture TextCache::Render(const Key& label) {
  // With few marks to a character, shaping costs what the text is long.
  Key key = label;
  key.text = OutsideText::Bound(label.text, OutsideText::kMostDrawn, true).text;
  const Face face = FaceFor(key);
  int size = key.bestFit && key.boxWidth > 0 ? FittingSize(face, key) : key.pixelSize;
  TTF_Font* font = Font(face, key.bold, size);
  if (!font) return {};
  const int room = std::max(1, key.boxWidth - 2 * key.outlinePixels);
  // FittingSize stops after eight tries or at size 1, so lines can still be too wide here. Height
  // is fitted after the cut, since it measures the text that will be drawn.
  if (key.bestFit && key.boxWidth > 0 && WidestLine(font, key.text) > room)
    key.text = FitLines(font, key.text, room);
  if (key.bestFit && key.boxHeight > 0) font = Font(face, key.bold, FittingHeight(face, key, size));
  if (!font) return {};
  TextPicture picture;
  picture.texture = Draw(font, key, 0, picture.width, picture.height, &picture.glyphs);
  if (picture.texture && key.outlinePixels > 0) {
    int w = 0, h = 0;
    picture.outline = Draw(font, key, key.outlinePixels, w, h, &picture.outlineGlyphs);
    picture.outlinePixels = picture.outline ? key.outlinePixels : 0;
  }
  return picture;
}

void TextCache::Free(TextPicture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (picture.outline) SDL_DestroyTexture(picture.outline);
  if (picture.glyphs.pixels) SDL_FreeSurface(picture.glyphs.pixels);
  if (picture.outlineGlyphs.pixels) SDL_FreeSurface(picture.outlineGlyphs.pixels);
  picture = {};
}

const TextPicture* TextCache::Get(const Text& label, float pixelsPerUnit, float boxWidth,
                                  float boxHeight) {
  if (label.text.empty()) return nullptr;
  const TextPicture& picture = pictures_.Get(label, pixelsPerUnit, boxWidth, boxHeight,
                                             [&](const Key& key, TextPicture& made) {
                                               // The slot may still hold what the label showed
                                               // before; Render's result would overwrite those
                                               // pointers and leak them.
                                               Free(made);
                                               made = Render(key);
                                             });
  return picture.texture ? &picture : nullptr;
}

void TextCache::EndFrame() {
  pictures_.EndFrame(Free);
  // This runs before frame_ moves on: fonts used in this frame still carry its number and stay,
  // while the others close.
  if (fonts_.size() > kKeptFonts) DropFonts(true);
  ++frame_;
}

}  // namespace engine
