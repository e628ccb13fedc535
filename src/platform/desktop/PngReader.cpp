/*
 * Reads a PNG file into memory and builds an ARGB8888 surface from it. Gather walks the chunks and
 * joins the compressed rows, Decode inflates them, undoes each row's filter and widens it to
 * 32-bit pixels, and ReadPng wraps the finished memory in a surface that owns it. A file that is
 * broken or of a form not handled here ends in nullptr at the step that notices it.
 */
#include "platform/desktop/PngReader.h"

#include <SDL.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FileBytes.h"

namespace engine {
namespace {

// Keeps the later arithmetic in range: a row of 16384 pixels is 65536 bytes, so the sides and the
// pitch fit an int in ReadPng.
constexpr uint32_t kLargestSide = 16384;
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct Header {
  uint32_t width = 0, height = 0;
  int channels = 0;  // 3: RGB, 4: RGBA
};

uint32_t BigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool ReadHeader(const uint8_t* data, uint32_t length, Header& header) {
  if (length != 13) return false;
  header.width = BigEndian(data);
  header.height = BigEndian(data + 4);
  const uint8_t depth = data[8], colour = data[9];
  const bool plain = data[10] == 0 && data[11] == 0 && data[12] == 0;  // deflate, no interlace
  // Colour type 6 is RGBA and 2 is RGB; 0 channels marks grey and palette pictures, which are
  // refused below.
  header.channels = colour == 6 ? 4 : colour == 2 ? 3 : 0;
  return plain && depth == 8 && header.channels != 0 && header.width > 0 && header.height > 0 &&
         header.width <= kLargestSide && header.height <= kLargestSide;
}

// The picture's compressed rows, gathered from its chunks, each chunk's check sum verified.
bool Gather(const std::vector<uint8_t>& file, Header& header, std::vector<uint8_t>& packed) {
  if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature))
    return false;
  size_t at = sizeof kSignature;
  bool first = true;
  while (at + 12 <= file.size()) {
    const uint32_t length = BigEndian(&file[at]);
    // Length, type and check sum take 12 bytes around the data. The loop's condition keeps this
    // subtraction from wrapping, while adding a huge `length` to `at` might overflow where size_t
    // has 32 bits.
    if (length > file.size() - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != BigEndian(data + length)) return false;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    // Refuses both a file that does not start with IHDR and one that has a second IHDR later.
    if (first != (name == "IHDR")) return false;
    first = false;
    if (name == "IHDR" && !ReadHeader(data, length, header)) return false;
    if (name == "IDAT") packed.insert(packed.end(), data, data + length);
    // The only way to succeed: a file that runs out before IEND leaves the loop and is refused.
    if (name == "IEND") return !packed.empty();
    // Colour-keyed see-through, or a chunk that changes the meaning of the pixels: not ours.
    const bool critical = (type[0] & 0x20) == 0;
    if (name == "tRNS" || (critical && name != "IHDR" && name != "IDAT" && name != "PLTE"))
      return false;
    at += 12 + length;
  }
  return false;
}

uint8_t Paeth(int left, int up, int upLeft) {
  // Picks the neighbour closest to left + up - upLeft, ties going to left, then up, as PNG
  // prescribes. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and up wins.
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// Undoes a row's filter from `in` into `out`; `prior` is the row above, already undone (zeros
// for the first).
bool Unfilter(uint8_t filter, const uint8_t* __restrict in, uint8_t* __restrict out,
              const uint8_t* __restrict prior, size_t size, size_t bpp) {
  switch (filter) {
    case 0:
      std::memcpy(out, in, size);
      return true;
    case 1:
      std::memcpy(out, in, bpp);
      // Runs from left to right because it reads bytes it has just undone. Sums wrap at 256, as
      // the format has it: 200 + 100 gives 44.
      for (size_t i = bpp; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
      return true;
    case 3:
      for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + (prior[i] >> 1));
      for (size_t i = bpp; i < size; ++i)
        out[i] = static_cast<uint8_t>(in[i] + ((out[i - bpp] + prior[i]) >> 1));
      return true;
    case 4:
      // The first pixel has no left neighbours; with zeros for them Paeth always returns the byte
      // above, so that is added directly.
      for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
      for (size_t i = bpp; i < size; ++i)
        out[i] = static_cast<uint8_t>(in[i] + Paeth(out[i - bpp], prior[i], prior[i - bpp]));
      return true;
    default:
      return false;
  }
}

// Pixels are put together as whole integers, which matches ARGB8888 on either byte order.
void ToArgb(const uint8_t* __restrict row, uint32_t* __restrict out, uint32_t width, int channels) {
  if (channels == 4) {
    for (uint32_t x = 0; x < width; ++x, row += 4)
      out[x] = uint32_t{row[3]} << 24 | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
    return;
  }
  for (uint32_t x = 0; x < width; ++x, row += 3)
    out[x] = 0xff000000u | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
}

// The pixels' memory holds the inflated rows too, at its end: each finished row lands before
// the inflated rows still to be read, so the picture needs no second buffer of its size.
uint8_t* Decode(const Header& header, const std::vector<uint8_t>& packed) {
  const size_t rowBytes = size_t{header.width} * header.channels;
  const size_t rawSize = (rowBytes + 1) * header.height;
  const size_t pixelBytes = size_t{header.width} * 4 * header.height;
  const size_t size = std::max(rawSize, pixelBytes);
  // From SDL's allocator, because SDL_FreeSurface later releases these pixels with SDL_free.
  auto* memory = static_cast<uint8_t*>(SDL_malloc(size));
  libdeflate_decompressor* inflater = memory ? libdeflate_alloc_decompressor() : nullptr;
  if (!inflater) {
    SDL_free(memory);
    return nullptr;
  }
  // For RGB at 100 x 10 the inflated rows take 3010 of 4000 bytes and start at 990. After nine
  // rows the pixels end at 3600 and the last inflated row starts at 3699, so it is still intact.
  uint8_t* raw = memory + (size - rawSize);
  size_t got = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress(inflater, packed.data(), packed.size(), raw, rawSize, &got);
  libdeflate_free_decompressor(inflater);
  std::vector<uint8_t> rows(2 * rowBytes, 0);  // the row being undone and the one above it
  uint8_t *row = rows.data(), *prior = rows.data() + rowBytes;
  // Given `got`, libdeflate also reports success for too little data, so the length is checked
  // before rows that were never filled are read.
  bool ok = result == LIBDEFLATE_SUCCESS && got == rawSize;
  for (uint32_t y = 0; ok && y < header.height; ++y) {
    const uint8_t* line = raw + y * (rowBytes + 1);
    // Undone in a buffer of its own: the pixels may overwrite this row's inflated bytes, and the
    // next row's filter needs the undone bytes, not the 32-bit pixels.
    ok = Unfilter(line[0], line + 1, row, prior, rowBytes, header.channels);
    ToArgb(row, reinterpret_cast<uint32_t*>(memory + size_t{y} * header.width * 4), header.width,
           header.channels);
    std::swap(row, prior);
  }
  if (!ok) SDL_free(memory);
  return ok ? memory : nullptr;
}

}  // namespace

SDL_Surface* ReadPng(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes, packed;
  Header header;
  if (!ReadFileBytes(file, bytes) || !Gather(bytes, header, packed)) return nullptr;
  bytes = {};  // the file's bytes go before the pixels come
  uint8_t* pixels = Decode(header, packed);
  if (!pixels) return nullptr;
  const int width = static_cast<int>(header.width);
  // SDL does not copy the pixels here, so if this fails they are still ours to free.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, width, static_cast<int>(header.height), 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    SDL_free(pixels);
    return nullptr;
  }
  surface->flags &= ~SDL_PREALLOC;  // the surface owns the pixels now, as SDL_image's do
  return surface;
}

}  // namespace engine
