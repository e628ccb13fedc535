// Pictures made at run time in the browser: RGBA rows the page decoded.
#include "platform/browser/BrowserPlatform.h"
#include "platform/browser/PagePictureWork.h"
#include "platform/browser/RgbaPicture.h"

namespace engine {

// Returns null unless both sides are positive and the buffer holds exactly four bytes a pixel: 2
// by 3 needs 24. The cast comes first so that the product is not computed in int.
std::shared_ptr<const RgbaPicture> RgbaPicture::FromRgba(int width, int height,
                                                         std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  return std::shared_ptr<const RgbaPicture>(new RgbaPicture(width, height, std::move(rgba)));
}

RgbaPicture::RgbaPicture(int width, int height, std::vector<uint8_t> rgba)
    : Picture(width, height), rgba_(std::move(rgba)) {}

// Refills this same object, so pointers already shared to it see the new pixels. A buffer whose
// size differs from bytes() is refused before anything changes.
bool RgbaPicture::Restore(const std::vector<uint8_t>& rgba) const {
  if (rgba.size() != bytes()) return false;
  rgba_ = rgba;
  Renew();
  return true;
}

std::unique_ptr<PictureWork> BrowserPlatform::MakePictureWork() {
  return std::make_unique<PagePictureWork>();
}

std::shared_ptr<const Picture> BrowserPlatform::MakePicture(int width, int height,
                                                            std::vector<uint8_t> rgba) {
  return RgbaPicture::FromRgba(width, height, std::move(rgba));
}

}  // namespace engine
