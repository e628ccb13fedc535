#pragma once
#include <string>
#include <vector>

#include "engine/ads/AdPicture.h"

namespace engine {

// The parts of a native advert; an empty text or picture is a part the advert lacks.
struct NativeAdContent {
  std::string headline;
  std::string body;
  std::string advertiser;
  std::string callToAction;
  AdPicture icon;
  AdPicture adChoicesLogo;
  std::vector<AdPicture> images;

  // The simulated network's test advert, marked as one in its texts and drawn
  // from the generated pictures "ad_icon", "ad_choices" and "ad_image".
  static NativeAdContent TestAdvert();
};

}  // namespace engine
