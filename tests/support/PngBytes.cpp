#include "support/PngBytes.h"

#include <SDL.h>
#include <SDL_image.h>

std::string PngBytes(SDL_Surface* surface) {
  // A PNG is never much larger than its raw pixels: a filter byte a row and a few headers.
  std::string bytes(static_cast<size_t>(surface->h) * (surface->pitch + 1) + 4096, '\0');
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
  bytes.resize(saved ? static_cast<size_t>(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  return bytes;
}
