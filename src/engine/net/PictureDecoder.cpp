/*
 * Judges downloaded bytes by their header before pixels are allocated. Admit is the gate: it names
 * the kind from the leading bytes, reads the size through PngSize or JpegSize, and checks it
 * against the limits, stopping at the first failure with a message. Fitted separately works out
 * the size to decode at.
 */
#include "engine/net/PictureDecoder.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

uint32_t Big16(std::string_view b, size_t at) {
  // The cast to uint8_t keeps bytes above 0x7F from turning negative where char is signed. Bytes
  // 0x01 0x2C give 300. Callers check that both bytes exist.
  return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]);
}
uint32_t Big32(std::string_view b, size_t at) {
  return Big16(b, at) << 16 | Big16(b, at + 2);
}

std::optional<PictureDecoder::Size> PngSize(std::string_view b) {
  // 24 bytes cover the signature (8), the chunk's length and type (4 + 4), and the width and
  // height (4 + 4).
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  const uint32_t w = Big32(b, 16), h = Big32(b, 20);
  // Larger values would not fit the int fields of Size.
  if (w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  return PictureDecoder::Size{int(w), int(h)};
}

// Walks the segments up to the frame header, which comes before any scan.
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
    // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      // After the marker and length (4 bytes) and the precision (1) comes the height, then the
      // width.
      return PictureDecoder::Size{int(Big16(b, at + 7)), int(Big16(b, at + 5))};
    }
    // The stored length counts its own two bytes but not the marker: a length of 16 moves on by
    // 18.
    at += 2 + Big16(b, at + 2);
  }
  return std::nullopt;
}

std::string KindName(std::string_view b) {
  if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return "a GIF picture";
  if (b.starts_with("BM")) return "a BMP picture";
  if (b.starts_with("RIFF") && b.size() >= 12 && b.substr(8, 4) == "WEBP") return "a WebP picture";
  return "not a picture";
}

std::string SizeText(PictureDecoder::Size s) {
  return std::to_string(s.width) + " x " + std::to_string(s.height);
}

}  // namespace

PictureDecoder::Kind PictureDecoder::KindOf(std::string_view b) {
  if (b.starts_with(kPngSignature)) return Kind::Png;
  if (b.starts_with("\xFF\xD8\xFF")) return Kind::Jpeg;
  return Kind::Other;
}

std::optional<PictureDecoder::Size> PictureDecoder::ReadSize(std::string_view b) {
  switch (KindOf(b)) {
    case Kind::Png:
      return PngSize(b);
    case Kind::Jpeg:
      return JpegSize(b);
    case Kind::Other:
      break;
  }
  return std::nullopt;
}

PictureDecoder::Size PictureDecoder::Fitted(Size size, Size fit) {
  if (fit.width <= 0 || fit.height <= 0 || (size.width <= fit.width && size.height <= fit.height))
    return size;
  // The tighter side decides: 1000 x 500 into 100 x 100 scales by 0.1 to 100 x 50. A very thin
  // picture would round to 0, hence the minimum of 1.
  const double scale = std::min(double(fit.width) / size.width, double(fit.height) / size.height);
  return {std::max(1, static_cast<int>(size.width * scale + 0.5)),
          std::max(1, static_cast<int>(size.height * scale + 0.5))};
}

bool PictureDecoder::Admit(std::string_view bytes, const Limits& limits, Size& size,
                           std::string& error) {
  if (KindOf(bytes) == Kind::Other) {
    error = "Picture refused: " + KindName(bytes) + "; PNG or JPEG expected";
    return false;
  }
  const std::optional<Size> read = ReadSize(bytes);
  if (!read) {
    error = "Broken picture: no size in its header";
    return false;
  }
  size = *read;
  if (size.width <= 0 || size.height <= 0 || size.width > limits.maxSide ||
      size.height > limits.maxSide) {
    error = "Picture of " + SizeText(size) + " pixels; at most " +
            SizeText({limits.maxSide, limits.maxSide}) + " is taken";
    return false;
  }
  return true;
}

}  // namespace engine
