/*
 * Decodes a WebP file in one pass: the header gives the size, a surface is made to fit, and
 * libwebp writes into that surface's own pixels. The caller owns the result and frees it with
 * SDL_FreeSurface.
 */
#include "platform/desktop/WebpReader.h"

#include <SDL.h>
#include <webp/decode.h>

#include <cstdint>
#include <vector>

#include "engine/core/FileBytes.h"

namespace engine {

SDL_Surface* ReadWebp(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  int width = 0, height = 0;
  if (!ReadFileBytes(file, bytes) || !WebPGetInfo(bytes.data(), bytes.size(), &width, &height))
    return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Counts the pitch, not width * 4, since SDL may pad rows; the decoder gets the same stride.
  const size_t size = static_cast<size_t>(surface->pitch) * static_cast<size_t>(height);
  // ARGB8888 is a 32-bit word: blue first in memory on a little-endian machine.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  const bool decoded = WebPDecodeBGRAInto(bytes.data(), bytes.size(), pixels, size, surface->pitch);
#else
  const bool decoded = WebPDecodeARGBInto(bytes.data(), bytes.size(), pixels, size, surface->pitch);
#endif
  // The size check reads only the header, so a file cut short can pass it and fail here.
  if (!decoded) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace engine
