// A downloaded picture: whatever the bytes, a picture is refused with a reason or made no
// larger than the side limit and the size it is drawn at, with every pixel there.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/PictureDecoder.h"
#include "engine/net/Web.h"
#include "platform/desktop/PictureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PictureDecoder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the drawn size, so both the scaled and the whole picture are reached.
  const int fit = size > 0 ? data[0] % 4 * 100 : 0;
  const PictureDecoder::Limits limits{engine::Web::settings().maxPictureSide, {fit, fit}};
  PictureDecoder::Pixels out;
  std::string error;
  if (!engine::PictureReader::Decode(bytes, limits, out, error)) {
    if (error.empty() || !out.rgba.empty()) __builtin_trap();
    return 0;
  }
  const int largest = fit > 0 ? fit : limits.maxSide;
  if (out.width <= 0 || out.height <= 0 || out.width > largest || out.height > largest)
    __builtin_trap();
  if (out.rgba.size() != static_cast<size_t>(out.width) * out.height * 4) __builtin_trap();
  return 0;
}
