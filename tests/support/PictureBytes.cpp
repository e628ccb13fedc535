/*
 * Builds picture files as byte strings, two ways. Real PNGs and JPEGs go through libpng and
 * libjpeg, with a callback asked for the colour of each pixel; the header-only PNG and the GIF are
 * spelled out byte by byte, so their claimed sizes need no matching pixels. The PNG path gathers
 * all samples before writing anything, because a palette must be complete before the header goes
 * out. The JPEG path needs no such pass and paints each row just before compressing it.
 */
#include "support/PictureBytes.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace picturebytes {
namespace {

// The io pointer is the output string handed to png_set_write_fn, so the file grows there piece by
// piece.
void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
// A string has nothing to flush, but passing null would make libpng fall back to its own flush,
// which takes the io pointer for a FILE*.
void Flush(png_structp) {}

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// One row of samples of `depth` bits, packed as PNG packs them.
std::vector<uint8_t> PackRow(const std::vector<int>& samples, int depth) {
  // Rounded up to whole bytes: 5 samples of 2 bits are 10 bits, so 2 bytes, the unused low bits
  // staying zero.
  std::vector<uint8_t> row((samples.size() * depth + 7) / 8, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    if (depth == 16) {
      // PNG stores 16-bit samples high byte first.
      row[2 * i] = static_cast<uint8_t>(samples[i] >> 8);
      row[2 * i + 1] = static_cast<uint8_t>(samples[i]);
    } else {
      const size_t bit = i * depth;
      // The leftmost sample takes the highest bits: at depth 2, sample 1 starts at bit 2 and
      // shifts left by 8 - 2 - 2 = 4. A sample must fit in `depth` bits, or it spills into its
      // neighbour.
      row[bit / 8] |= static_cast<uint8_t>(samples[i] << (8 - depth - bit % 8));
    }
  }
  return row;
}

}  // namespace

std::string Png(int width, int height, int colourType, int bitDepth, bool interlaced,
                const Paint& paint) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, width, height, bitDepth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::map<uint32_t, int> palette;
  std::vector<std::vector<int>> rows(height);
  const int max = (1 << bitDepth) - 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = paint(x, y);
      if (colourType == PNG_COLOR_TYPE_PALETTE) {
        const uint32_t key = uint32_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a;
        // A new colour takes the next free index, while a repeated one keeps its first, as emplace
        // leaves an existing entry alone. The painter must use no more than 2^bitDepth different
        // colours, alpha counted.
        const auto [it, added] = palette.emplace(key, static_cast<int>(palette.size()));
        rows[y].push_back(it->second);
        continue;
      }
      const int channel[4] = {c.r, c.g, c.b, c.a};
      const bool grey = Channels(colourType) <= 2;
      for (int k = 0; k < Channels(colourType); ++k) {
        const int value = grey ? (k == 0 ? channel[0] : channel[3]) : channel[k];
        // Scales 0..255 to the depth's full range, rounding down: 128 becomes 7 at depth 4 and
        // 32896 at depth 16; at depth 1 only 255 gives 1.
        rows[y].push_back(value * max / 255);
      }
    }
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> colours(palette.size());
    std::vector<png_byte> alpha(palette.size());
    for (const auto& [key, index] : palette) {
      // The map runs in key order, so the stored index puts each colour back where the rows refer
      // to it.
      colours[index] = {png_byte(key >> 24), png_byte(key >> 16), png_byte(key >> 8)};
      alpha[index] = png_byte(key);
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  std::vector<std::vector<uint8_t>> packed;
  std::vector<png_bytep> pointers;
  for (const auto& samples : rows) packed.push_back(PackRow(samples, bitDepth));
  for (auto& row : packed) pointers.push_back(row.data());
  // Takes the whole picture at once, since Adam7 goes over the rows in several passes.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string Png(int width, int height, Rgba colour) {
  return Png(width, height, PNG_COLOR_TYPE_RGBA, 8, false, [colour](int, int) { return colour; });
}

std::string Jpeg(int width, int height, bool progressive, bool grey, const Paint& paint) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates and grows its own; the pointer and size are final only
  // after jpeg_finish_compress, and freeing it is left to the caller.
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(width);
  jpeg.image_height = static_cast<JDIMENSION>(height);
  jpeg.input_components = grey ? 1 : 3;
  jpeg.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; quality and progression
  // then adjust them.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 95, TRUE);
  if (progressive) jpeg_simple_progression(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * jpeg.input_components);
  while (jpeg.next_scanline < jpeg.image_height) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = paint(x, static_cast<int>(jpeg.next_scanline));
      if (grey) {
        row[x] = c.r;
      } else {
        row[x * 3] = c.r;
        row[x * 3 + 1] = c.g;
        row[x * 3 + 2] = c.b;
      }
    }
    JSAMPROW pointer = row.data();
    // Advances next_scanline, which both ends the loop and gives the next row's y.
    jpeg_write_scanlines(&jpeg, &pointer, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::string PngHeader(uint32_t width, uint32_t height) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the zero bytes that would otherwise end the literal. The chunk
  // length 13 is two 4-byte sizes plus the 5 bytes that follow them.
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
  return b;
}

std::string GifBomb(int screen, int image) {
  // GIF sizes are 16-bit, low byte first: 300 becomes 2C 01, and anything above 65535 loses its
  // upper bits.
  auto little = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
  std::string b = "GIF89a" + little(screen) + little(screen) + std::string("\0\0\0", 3);
  b += "," + little(0) + little(0) + little(image) + little(image) + std::string(1, '\0');
  b += std::string("\x02\x02\x44\x01\0;", 6);  // a code size, one block of data, the end
  return b;
}

}  // namespace picturebytes
