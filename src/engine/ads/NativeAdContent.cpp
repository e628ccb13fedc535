/*
 * Fills each part of the sample advert with fixed texts and picture names, so none of them counts
 * as lacking.
 */
#include "engine/ads/NativeAdContent.h"

namespace engine {

NativeAdContent NativeAdContent::TestAdvert() {
  NativeAdContent ad;
  ad.headline = "Test advert: Hex Garden";
  ad.body = "A sample from the simulated ad network.";
  ad.advertiser = "Simulated ad network";
  ad.callToAction = "OPEN";
  ad.icon = {"ad_icon"};
  ad.adChoicesLogo = {"ad_choices"};
  ad.images = {{"ad_image"}};
  return ad;
}

}  // namespace engine
