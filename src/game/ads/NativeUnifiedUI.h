#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdPicture.h"
#include "engine/ads/NativeAd.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

// The native advert view that `AdMobNative` fills: headline, main picture,
// body, icon and a call-to-action area the advert network takes taps on.
class NativeUnifiedUI : public engine::Component {
 public:
  // The first view that woke; later ones leave it. Empty once it is destroyed.
  static NativeUnifiedUI* Instance() { return instance_; }

  engine::Text* Heading = nullptr;
  engine::Image* image = nullptr;  // main picture
  engine::Text* Body = nullptr;
  engine::Image* Logo = nullptr;  // advertiser icon
  engine::SceneObject* CallToAction2 = nullptr;
  engine::Button* CallToAction = nullptr;

  void UpdateAd(const std::string& heading, const std::vector<engine::AdPicture>& image,
                const std::string& body, const engine::AdPicture& appIcon,
                const std::string& callToAction,
                const std::shared_ptr<engine::NativeAd>& unifiedAd);
  // Hides the view.
  void ActiveA();

  void Wake() override;
  void Destroyed() override;

 private:
  bool ShowsPicture() const;

  static NativeUnifiedUI* instance_;
};
