#include "engine/net/PictureDecoder.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/PlatformServices.h"

namespace engine {
namespace {

uint32_t Big16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]);
}
uint32_t Big32(std::string_view b, size_t at) {
  return Big16(b, at) << 16 | Big16(b, at + 2);
}
uint32_t Little16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at + 1])) << 8 | uint8_t(b[at]);
}
int32_t Little32(std::string_view b, size_t at) {
  return static_cast<int32_t>(Little16(b, at + 2) << 16 | Little16(b, at));
}

std::optional<PictureDecoder::Size> PngSize(std::string_view b) {
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  uint32_t w = Big32(b, 16), h = Big32(b, 20);
  if (w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  return PictureDecoder::Size{int(w), int(h)};
}

// Walks the segments up to the first start-of-frame marker.
std::optional<PictureDecoder::Size> JpegSize(std::string_view b) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (uint8_t(b[at]) != 0xFF) return std::nullopt;
    const uint8_t marker = uint8_t(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
    if (standalone) {
      at += 2;
      continue;
    }
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return PictureDecoder::Size{int(Big16(b, at + 7)), int(Big16(b, at + 5))};
    }
    at += 2 + Big16(b, at + 2);
  }
  return std::nullopt;
}

std::optional<PictureDecoder::Size> GifSize(std::string_view b) {
  if (b.size() < 10) return std::nullopt;
  return PictureDecoder::Size{int(Little16(b, 6)), int(Little16(b, 8))};
}

std::optional<PictureDecoder::Size> BmpSize(std::string_view b) {
  if (b.size() < 26) return std::nullopt;
  const int32_t w = Little32(b, 18), h = Little32(b, 22);
  if (w == INT32_MIN || h == INT32_MIN) return std::nullopt;
  return PictureDecoder::Size{std::abs(w), std::abs(h)};  // a negative height is top-down
}

}  // namespace

std::optional<PictureDecoder::Size> PictureDecoder::ReadSize(std::string_view b) {
  if (b.starts_with("\x89PNG\r\n\x1a\n")) return PngSize(b);
  if (b.starts_with("\xFF\xD8")) return JpegSize(b);
  if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return GifSize(b);
  if (b.starts_with("BM")) return BmpSize(b);
  return std::nullopt;
}

std::shared_ptr<const Picture> PictureDecoder::Decode(std::string_view bytes, int maxSide,
                                                      std::string& error) {
  return RequiredPlatform().DecodePicture(bytes, maxSide, error);
}

}  // namespace engine
