/*
 * Packs an RGBA buffer into a lossless WebP in memory, importing opaque pictures as RGB and others
 * as RGBA, with one cleanup for success and failure alike.
 */
#include "Webp.h"

#include <webp/encode.h>

namespace gen {

namespace {

bool Opaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

// Three bytes a pixel, so the file says it has no alpha and decoders make an opaque picture.
std::vector<uint8_t> Rgb(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
  return rgb;
}

}  // namespace

std::string LosslessWebp(const std::vector<uint8_t>& rgba, int width, int height) {
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 9) ||
      !WebPPictureInit(&picture))
    return {};
  config.exact = 1;
  // Set before the import, so that the pixels land in the ARGB buffer instead of being converted
  // to YUV, which would lose colour.
  picture.use_argb = 1;
  picture.width = width;
  picture.height = height;
  // The temporary from Rgb lives until the whole expression ends, and the import copies the pixels
  // out of it.
  const bool imported = Opaque(rgba) ? WebPPictureImportRGB(&picture, Rgb(rgba).data(), width * 3)
                                     : WebPPictureImportRGBA(&picture, rgba.data(), width * 4);
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const bool encoded = imported && WebPEncode(&config, &picture);
  // Copied out before the clear below frees the writer's memory.
  std::string out =
      encoded ? std::string(reinterpret_cast<const char*>(writer.mem), writer.size) : std::string();
  WebPMemoryWriterClear(&writer);
  WebPPictureFree(&picture);
  return out;
}

}  // namespace gen
