/*
 * Works out a paced advert's wait: last shown at 200, it opens at 290, so 250 played leaves 40.
 */
#include "engine/ads/AdPacing.h"

#include <algorithm>

namespace engine {

double AdPacing::OpensAt(double lastShownAt) {
  return lastShownAt < 0 ? kFirstSeconds : std::max(kFirstSeconds, lastShownAt + kGapSeconds);
}

double AdPacing::WaitFrom(double played, double lastShownAt) {
  return std::max(0.0, OpensAt(lastShownAt) - played);
}

}  // namespace engine
