#pragma once
#include <string>
#include <string_view>

namespace engine {

// Entry point of the advertising SDK.
class MobileAds {
 public:
  static void Initialize(std::string_view appId);
  // The application identifier of the last Initialize, empty before it.
  static const std::string& appId();
};

}  // namespace engine
