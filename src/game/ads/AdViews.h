#pragma once
#include "engine/ads/AdPicture.h"

namespace engine {
class Image;
}

// What the native advert views share.
class AdViews {
 public:
  // Puts the picture on the image and shows it; a missing picture hides it
  // rather than leaving a blank rectangle.
  static void ShowPicture(engine::Image& image, const engine::AdPicture& picture);
};
