/*
 * Stores the application identifier in a function-local static, then fetches the ad network; a
 * later Initialize replaces the identifier.
 */
#include "engine/ads/MobileAds.h"

#include "engine/ads/AdNetwork.h"

namespace engine {
namespace {
std::string& StoredAppId() {
  static std::string id;
  return id;
}
}  // namespace

void MobileAds::Initialize(std::string_view appId) {
  StoredAppId() = std::string(appId);
  AdNetwork::Get();
}

const std::string& MobileAds::appId() {
  return StoredAppId();
}

}  // namespace engine
