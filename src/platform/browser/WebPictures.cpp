// Pictures made at run time in the browser: the page decodes a download (the
// browser reads more formats than we take, so the kinds are checked here) and
// hands it over as a PAM picture, plain RGBA rows with a small text header.
#include <charconv>
#include <string>

#include "platform/browser/BrowserPlatform.h"
#include "platform/browser/RgbaPicture.h"

namespace engine {
namespace {
constexpr std::string_view kPam = "P7\n";

bool IsKnownKind(std::string_view b) {
  return b.starts_with("\x89PNG\r\n\x1a\n") || b.starts_with("\xFF\xD8") ||
         b.starts_with("GIF87a") || b.starts_with("GIF89a") || b.starts_with("BM");
}

// "P7\nWIDTH w\nHEIGHT h\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" and the pixels.
bool ParsePam(std::string_view b, int& width, int& height, std::string_view& pixels) {
  const size_t end = b.find("ENDHDR\n");
  if (!b.starts_with(kPam) || end == std::string_view::npos) return false;
  auto number = [&](std::string_view name, int& out) {
    const size_t at = b.find(name);
    if (at == std::string_view::npos || at > end) return false;
    const char* first = b.data() + at + name.size();
    return std::from_chars(first, b.data() + end, out).ec == std::errc();
  };
  if (!number("WIDTH ", width) || !number("HEIGHT ", height) || width <= 0 || height <= 0)
    return false;
  pixels = b.substr(end + 7);
  return pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

std::shared_ptr<const RgbaPicture> RgbaPicture::FromRgba(int width, int height,
                                                        std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  return std::shared_ptr<const RgbaPicture>(new RgbaPicture(width, height, std::move(rgba)));
}

RgbaPicture::RgbaPicture(int width, int height, std::vector<uint8_t> rgba)
    : Picture(width, height), rgba_(std::move(rgba)) {}

std::shared_ptr<const Picture> BrowserPlatform::DecodePicture(std::string_view bytes, int maxSide,
                                                              std::string& error) {
  int width = 0, height = 0;
  std::string_view pixels;
  if (!ParsePam(bytes, width, height, pixels)) {
    error = IsKnownKind(bytes) ? "Broken picture: the browser cannot decode it"
                               : "Not a picture (PNG, JPEG, GIF or BMP expected)";
    return nullptr;
  }
  if (width > maxSide || height > maxSide) {
    error = "Picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
            " is taken";
    return nullptr;
  }
  return RgbaPicture::FromRgba(width, height, std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

}  // namespace engine
