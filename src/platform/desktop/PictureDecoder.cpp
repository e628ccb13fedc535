/*
 * Turns the bytes of one picture into a shared in-memory picture, in steps that may each refuse.
 * The size is read from the header and held against `maxSide` before SDL_image decodes anything,
 * and the decoded surface is then measured again. A refusal returns nullptr and leaves the reason
 * in `error`.
 */
#include "engine/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/SurfacePicture.h"

namespace engine {

std::shared_ptr<const Picture> DesktopPlatform::DecodePicture(std::string_view bytes, int maxSide,
                                                              std::string& error) {
  const auto size = PictureDecoder::ReadSize(bytes);
  if (!size) {
    error = "Not a picture (PNG, JPEG, GIF or BMP expected)";
    return nullptr;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
    error = "Picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
            " pixels; at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
            " is taken";
    return nullptr;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream over to SDL_image, which closes it whether or not the decoding
  // succeeds, so no path below closes `in`.
  SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
  if (!surface) {
    error = std::string("Broken picture: ") + IMG_GetError();
    return nullptr;
  }
  // The decoder's own idea of the size is the one that allocated.
  if (surface->w > maxSide || surface->h > maxSide) {
    SDL_FreeSurface(surface);
    error = "Picture larger than its header says";
    return nullptr;
  }
  auto picture = SurfacePicture::FromSurface(surface);
  if (!picture) error = std::string("Picture cannot be converted: ") + SDL_GetError();
  return picture;
}

}  // namespace engine
