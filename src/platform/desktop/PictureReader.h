#pragma once
#include <string>
#include <string_view>

#include "engine/net/PictureDecoder.h"

namespace engine {

// The desktop's decoder of downloaded pictures, on libpng and libjpeg: the bytes admitted
// first (PictureDecoder::Admit), then decoded row by row straight to the size they are
// drawn at, so only a row and the small result are ever allocated. Safe on any thread.
class PictureReader {
 public:
  // A progressive JPEG keeps the whole picture's coefficients while it decodes; at most this.
  static constexpr size_t kJpegMemory = 12u << 20;
  // An interlaced PNG is decoded whole before it is scaled; at most this many pixels.
  static constexpr int64_t kInterlacedPixels = 1024 * 1024;

  // false with the reason in `error`.
  static bool Decode(std::string_view bytes, const PictureDecoder::Limits& limits,
                     PictureDecoder::Pixels& out, std::string& error);
};

}  // namespace engine
