#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Picture files made in memory, as a web service would send them.
namespace picturebytes {

struct Rgba {
  uint8_t r, g, b, a;
};
using Paint = std::function<Rgba(int x, int y)>;

// A PNG of any libpng colour type (PNG_COLOR_TYPE_*) and bit depth, painted by `paint`
// (grey types take the red channel, palette types a palette of the colours painted).
std::string Png(int width, int height, int colourType, int bitDepth, bool interlaced,
                const Paint& paint);
std::string Png(int width, int height, Rgba colour);
// A JPEG, baseline or progressive, in colour or grey.
std::string Jpeg(int width, int height, bool progressive, bool grey, const Paint& paint);
// Only the header of a PNG claiming `width` x `height`, with a few zero bytes after.
std::string PngHeader(uint32_t width, uint32_t height);
// A GIF whose screen is `screen` x `screen` and whose first image claims `image` x `image`.
std::string GifBomb(int screen, int image);

}  // namespace picturebytes
